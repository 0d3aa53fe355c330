// The store room on the server: the whole stock in one read, and each change to it.
#pragma once

#include "models/config_hotel.h"
#include "models/stock.h"
#include "services/creation_once.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class AuthService;

// A line of a new supply order.
struct LigneApproSaisie
{
    int produitId;
    double qteCommandee;
    double prixUnitaire;
};

// What was received of one line of a supply order.
struct LigneReceptionSaisie
{
    int ligneId;
    double qteRecue;
    double prixUnitaire;
    int emballages; // returnable packages received with the line
};

// Packaging of one product given back to a supplier.
struct EmballageRetour
{
    int produitId;
    int qteRetournees;

    bool operator==(const EmballageRetour &) const = default;
};

// One read of the store room with the hotel's configuration, asked together.
struct StockLecture
{
    std::optional<StockAgregat> donnees; // nothing when the read failed in any way
    std::optional<ConfigHotel> config;   // nothing when it could not be read
    QString erreur;                      // what went wrong, in French
};

// The server does all stock arithmetic (levels, average prices, supplier balances, inventory gaps);
// the stock screen learns the new figures by reading the whole stock again.
class StockService
{
public:
    explicit StockService(AuthService &auth)
        : _auth(auth)
    {}

    // The "data" object holding "produits", "fournisseurs", "appros", "mouvements" and "inventaires",
    // each read with JsonFields::records; nothing on any failure.
    QCoro::Task<std::optional<QJsonObject>> getData();
    // The stock read into its records beside the hotel's configuration. A configuration that cannot be
    // read fails the read as a whole, as a stock that cannot be read does.
    static QCoro::Task<StockLecture> lireAvecConfig(AuthService &auth);

    // Creates a product, or changes product id when given; gives the product's id.
    QCoro::Task<std::optional<int>> saveProduit(std::optional<int> id, QString nom, QString reference,
                                                QString categorie, QString unite, double stockMinimum,
                                                double prixVente, QString categorieResto);
    QCoro::Task<bool> supprimerProduit(int id);
    // Takes defective goods out of stock; gives the stock left.
    QCoro::Task<std::optional<double>> saveMouvement(int produitId, double quantite, QString motif);
    // The same, once (Api::WriteOnce): a withdrawal lowers the stock, so a lost reply is decided on the
    // movement journal read back, which then holds one more withdrawal of this product, quantity and
    // reason than before the first attempt.
    QCoro::Task<Api::WriteOutcome> saveMouvementUneFois(int produitId, double quantite, QString motif);
    QString cleMouvement(int produitId, double quantite, const QString &motif) const;
    // Checks the withdrawal of this quantity and reason left unknown, sending nothing.
    QCoro::Task<Api::WriteOutcome> verifierMouvement(int produitId, double quantite, QString motif);

    QCoro::Task<std::optional<int>> saveAppro(std::optional<int> fournisseurId, QDate dateCommande,
                                              QString notes, QList<LigneApproSaisie> lignes);
    // The same, once (creation_once.h): a lost reply is decided on the orders read back, where the order
    // made is a new one of this supplier, date, notes and lines.
    QCoro::Task<Api::Creation> saveApproUneFois(std::optional<int> fournisseurId, QDate dateCommande,
                                                QString notes, QList<LigneApproSaisie> lignes);
    QString cleAppro(std::optional<int> fournisseurId, QDate dateCommande, const QString &notes,
                     const QList<LigneApproSaisie> &lignes) const;
    // Checks the order of this supplier, date, notes and lines left unknown, sending nothing.
    QCoro::Task<Api::Creation> verifierAppro(std::optional<int> fournisseurId, QDate dateCommande,
                                             QString notes, QList<LigneApproSaisie> lignes);
    QCoro::Task<bool> recevoirAppro(int approId, QDate dateReception, QList<LigneReceptionSaisie> lignes);
    // The same, once (Api::WriteOnce): a reception adds to the stock and to the supplier's debt, so a lost
    // reply is decided on the order read back from the stock, each line it brings having received at
    // least that much more than before (a status that moved proves nothing alone). A reception of the
    // order left unknown is checked before another is sent: found, and of other lines, quantities, prices
    // or date, the new one is not sent (Api::WriteOutcome::earlierRecorded); the next attempt sends it.
    QCoro::Task<Api::WriteOutcome> recevoirApproUneFois(int approId, QDate dateReception,
                                                        QList<LigneReceptionSaisie> lignes);
    QString cleReception(int approId) const;
    // Checks the reception of the order left unknown, for these lines, sending nothing: another reception
    // of the order found recorded is said so, never done.
    QCoro::Task<Api::WriteOutcome> verifierReception(int approId, QDate dateReception,
                                                     QList<LigneReceptionSaisie> lignes);
    // The order as the stock holds it now; nothing when the read failed or it is no longer listed.
    QCoro::Task<std::optional<StockAppro>> relireAppro(int approId);

    // Creates a supplier, or changes supplier id when given, always as active.
    QCoro::Task<std::optional<int>> saveFournisseur(std::optional<int> id, QString nom, QString contact,
                                                    QString telephone, QString email, QString adresse,
                                                    QString notes);
    // A new supplier, once: a lost reply is decided on the suppliers read back, where the supplier made is
    // a new one of this name, contact, telephone, e-mail and address.
    QCoro::Task<Api::Creation> creerFournisseurUneFois(QString nom, QString contact, QString telephone,
                                                       QString email, QString adresse, QString notes);
    QString cleCreationFournisseur(const QString &nom, const QString &contact, const QString &telephone,
                                   const QString &email, const QString &adresse, const QString &notes) const;
    // Checks the new supplier of these fields left unknown, sending nothing.
    QCoro::Task<Api::Creation> verifierCreationFournisseur(QString nom, QString contact, QString telephone,
                                                           QString email, QString adresse, QString notes);
    QCoro::Task<bool> supprimerFournisseur(int id);
    // type "paiement" (with the packaging given back) or "debit" (with no packaging).
    QCoro::Task<bool> saveFournisseurCredit(int fournisseurId, QString type, double montant, QString motif,
                                            QList<EmballageRetour> emballages);
    // The same, once: decided, when its reply is lost, on the supplier's account read back, which then
    // holds one more entry of this type and amount.
    QCoro::Task<Api::WriteOutcome> saveFournisseurCreditUneFois(int fournisseurId, QString type,
                                                                double montant, QString motif,
                                                                QList<EmballageRetour> emballages);
    QString cleCredit(int fournisseurId, const QString &type, double montant) const;
    // Checks the entry of this type and amount left unknown on the supplier's account, sending nothing.
    QCoro::Task<Api::WriteOutcome> verifierCredit(int fournisseurId, QString type, double montant);

    QCoro::Task<std::optional<int>> creerInventaire();
    // The same, once: every creation goes under one key, and a lost reply is decided on the inventories
    // read back, where the one made is an inventory that was not there before the first attempt and is
    // still open ("en_cours").
    QCoro::Task<Api::Creation> creerInventaireUneFois();
    QString cleCreationInventaire() const;
    // Records a counted quantity; gives the line's gap, which the screen takes as the server's acceptance.
    QCoro::Task<std::optional<double>> majLigneInventaire(int ligneId, double qteComptee);
    QCoro::Task<bool> cloturerInventaire(int inventaireId);
    // The same, once: closing applies the gaps to the stock; a lost reply is decided on the inventory read
    // back, which is then no longer open.
    QCoro::Task<Api::WriteOutcome> cloturerInventaireUneFois(int inventaireId);
    QCoro::Task<bool> annulerInventaire(int inventaireId);

private:
    AuthService &_auth;
};
