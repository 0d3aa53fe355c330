// Module 10: the store room. One read of the whole stock (products, suppliers, purchase orders, movements,
// inventories) and of the hotel's configuration feeds five tabs; every change is a server call followed by
// a silent read of the whole stock again, which keeps each tab's search, filters and place. A read shown
// settles the writes of the store room left unknown that it can decide (an account's entry, a withdrawal,
// an order, a reception, an inventory's creation or closing), each on the tab that lists its record.
#pragma once

#include "models/config_hotel.h"
#include "models/stock.h"
#include "screens/shell/module_screen.h"
#include "screens/stock/fournisseurs/fournisseurs_tab.h"

#include <QCoro/QCoroTask>

#include <QList>

#include <optional>

namespace Stock {
class MouvementsTab;
}
class ApprosTab;
class InventairesTab;
class StockActuelTab;
class TabPage;

class StockScreen : public ModuleScreen
{
    Q_OBJECT

public:
    enum Onglet
    {
        OngletStock,
        OngletAppros,
        OngletFournisseurs,
        OngletMouvements,
        OngletInventaires,
    };

    StockScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
    ~StockScreen() override;

    // Reads the stock and the hotel's configuration again. A silent read keeps the tabs on screen; of two
    // reads under way, the one started last is the one shown.
    void charger(bool silent = false);
    // A read's result on screen: the five lists in the server's order, the configuration when it was read.
    void appliquer(StockAgregat donnees, std::optional<ConfigHotel> config);

    const StockAgregat &donnees() const { return _donnees; }
    const std::optional<ConfigHotel> &config() const { return _config; }
    bool enChargement() const { return _chargement; }
    // The counts on the band: products in alert, orders still to receive, suppliers, inventories open.
    int nbAlertes() const;
    int nbCommandes() const;
    int nbEnCours() const;

    TabPage *page(Onglet onglet) const { return _pages.value(onglet); }
    // The count on a tab of the band, 0 for none.
    int badge(Onglet onglet) const;
    StockActuelTab *stockActuelTab() const { return _produits; }
    ApprosTab *approsTab() const { return _appros; }
    FournisseursTab *fournisseursTab() const { return _fournisseurs; }
    InventairesTab *inventairesTab() const { return _inventaires; }
    Stock::MouvementsTab *mouvementsTab() const { return _mouvements; }

Q_SIGNALS:
    // A read's result is on screen (or its failure).
    void charge();

private:
    void _creerOnglets();
    void _echec(const QString &erreur, bool silent);
    void _majBadges();
    void _apresChangement(const QString &message, bool echec = false);

    void _showFormProduit(const std::optional<StockProduit> &produit);
    void _supprimerProduit(const StockProduit &produit);
    void _showFormDefectueux(const StockProduit &produit);

    void _showFormAppro();
    void _showFormReception(const StockAppro &appro);
    void _imprimerBonCommande(const StockAppro &appro);
    QCoro::Task<> _imprimer(StockAppro appro);

    void _creerInventaire();
    void _inventaireCree(const Api::WriteOutcome &issue);
    void _showSaisieInventaire(const StockInventaire &inventaire);
    void _cloturerInventaire(const StockInventaire &inventaire);
    void _annulerInventaire(const StockInventaire &inventaire);

    StockAgregat _donnees;
    std::optional<ConfigHotel> _config;
    bool _chargement = true;
    int _dernierChargement = 0;
    bool _creationInventaire = false; // a creation of an inventory is out

    QList<TabPage *> _pages;
    StockActuelTab *_produits = nullptr;
    ApprosTab *_appros = nullptr;
    FournisseursTab *_fournisseurs = nullptr;
    InventairesTab *_inventaires = nullptr;
    Stock::MouvementsTab *_mouvements = nullptr;
};
