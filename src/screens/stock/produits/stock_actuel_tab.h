// The store room's current stock: every product with its level, searched by name or reference, filtered
// by category and by alert, the figures over all of them, and the entry points of the product's actions,
// which the stock screen carries out.
#pragma once

#include "models/stock.h"

#include <QWidget>

class CardListView;
class ElidedLabel;
class FilterChip;
class FilterChips;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class RecordFilterProxy;
template <typename Record> class RecordTableModel;

class StockActuelTab : public QWidget
{
    Q_OBJECT

public:
    explicit StockActuelTab(QWidget *parent = nullptr);
    ~StockActuelTab() override;

    // The products as loaded, in the server's order. The search, the filters and the place in the list
    // stay as the user left them.
    void setProduits(QList<StockProduit> produits);
    const QList<StockProduit> &produits() const;
    // The products shown, in order.
    QList<StockProduit> produitsAffiches() const;
    // The search and the filters back to their first values (a return to the tab).
    void reinitialiser();

    // The menu of a product's actions, opened at pos (global); it deletes itself once closed.
    QMenu *ouvrirMenu(const StockProduit &produit, const QPoint &pos);

Q_SIGNALS:
    void nouveau();
    void modifier(const StockProduit &produit);
    void defectueux(const StockProduit &produit);
    void supprimer(const StockProduit &produit);

private:
    QWidget *_creerOutils();
    QWidget *_creerResume();
    void _choisirCategorie(const QString &code);
    bool _passe(const StockProduit &produit) const;
    void _filtrer();
    void _majPile();
    void _majChiffres();

    QString _categorie; // empty: every category
    bool _alertesSeules = false;

    RecordTableModel<StockProduit> *_modele;
    RecordFilterProxy *_filtre;
    QLineEdit *_recherche;
    FilterChip *_chipAlertes;
    FilterChips *_categories;
    QLabel *_nombre;
    QLabel *_enAlerte;
    ElidedLabel *_valeur;
    QStackedWidget *_pile;
    CardListView *_liste;
};
