// The restaurant's working data, held once: tables, orders, menu, waiters, the numbering setting and the
// hotel's configuration. The floor plan, the service view, the orders list and the order sheet read it
// and redraw on changed(); only the screen's loads and order actions change it, so no view keeps a copy
// of an order that could drift from what the others show.
#pragma once

#include "base/literals.h"
#include "models/config_hotel.h"
#include "models/restaurant.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <optional>

class RestaurantStore : public QObject
{
    Q_OBJECT

public:
    struct Donnees
    {
        QList<TableRestaurant> tables;
        QList<Commande> commandes;
        QList<Article> menu;
        QStringList serveurs;
        std::optional<QString> echecServeurs; // why the waiters' list could not be read
        bool tablesNumerotees = true;
        std::optional<ConfigHotel> config;
    };

    explicit RestaurantStore(QObject *parent = nullptr);

    // A load has completed: until then the lists are empty and no order can be acted on.
    bool charge() const { return _charge; }
    const QList<TableRestaurant> &tables() const { return _d.tables; }
    const QList<Commande> &commandes() const { return _d.commandes; }
    const QList<Article> &menu() const { return _d.menu; }
    // The menu as the catalogue left it (an article deleted, an availability switched).
    void remplacerMenu(const QList<Article> &menu);
    const QStringList &serveurs() const { return _d.serveurs; }
    // Why the waiters' list could not be read, or nothing when it was: a failed read is no restaurant
    // without waiters.
    const std::optional<QString> &echecServeurs() const { return _d.echecServeurs; }
    // The waiters' list read again after it failed.
    void remplacerServeurs(const QStringList &serveurs);
    bool tablesNumerotees() const { return _d.tablesNumerotees; }
    const std::optional<ConfigHotel> &config() const { return _d.config; }
    // The hotel's name and telephone for the tickets, empty without a configuration.
    QString hotelNom() const;
    QString hotelTelephone() const;
    // Orders whose status is "ouverte".
    int nbCommandesActives() const;

    const Commande *commande(int id) const;
    // The table's current order: the first order whose id is the table's "commande_id".
    const Commande *commandeDe(const TableRestaurant &table) const;
    const TableRestaurant *table(int id) const;
    QList<TableRestaurant> tablesLibres() const;

    // A completed load replaces everything, except the lines still on their way to the server (those
    // with a provisional id), which stay on their order until their reply says what became of them.
    void remplacer(Donnees donnees);

    void ajouterCommande(Commande commande);
    void occuperTable(int tableId, int commandeId);
    // An order the server closed or cancelled, until the next load shows it as the server has it.
    void terminerCommande(int commandeId, const QString &statut);
    void ajouterLigne(int commandeId, const CommandeLigne &ligne);
    // The server's id for a line added here; the line leaves when the server's copy is already shown.
    void confirmerLigne(int commandeId, int idProvisoire, int idServeur);
    // Every line with that id leaves the order.
    void retirerLigne(int commandeId, int ligneId);
    // The first line with that id loses one unit, or leaves when it had one.
    void diminuerLigne(int commandeId, int ligneId);
    void marquerEnvoyees(int commandeId, const QList<int> &ligneIds);
    void changerClient(int commandeId, const std::optional<QString> &nom);

    // An order being closed or cancelled takes no second closing until the server has answered.
    bool enCloture(int commandeId) const { return _enCloture.contains(commandeId); }
    void setEnCloture(int commandeId, bool enCours);

    // Ids given to lines until the server names them: negative, so they never meet a server's id.
    int prochainIdProvisoire() { return --_dernierIdProvisoire; }
    static bool estProvisoire(int ligneId) { return ligneId < 0; }

    // A table whose order is being opened takes no second order.
    bool enOuverture(int tableId) const { return _tablesEnOuverture.contains(tableId); }
    void setEnOuverture(int tableId, bool enCours);

Q_SIGNALS:
    void changed();

private:
    Commande *_commande(int id);

    Donnees _d;
    bool _charge = false;
    int _dernierIdProvisoire = 0;
    QSet<int> _tablesEnOuverture;
    QSet<int> _enCloture;
};
