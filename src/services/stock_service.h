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

// A product as the desk was shown it: its stock, and the movements of the journal that name it. What a
// withdrawal is planned on.
struct ProduitMontre
{
    StockProduit produit;
    QList<StockMouvement> mouvements;

    // The product of id in a read of the stock, with its movements; nothing when the stock lists it no more.
    static std::optional<ProduitMontre> dans(const StockAgregat &stock, int produitId);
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
    // The same, once (Api::WriteOnce), planned on the product as the desk was shown it: a withdrawal
    // lowers the stock, so a lost reply is decided on the movement journal read back, which then holds
    // one more withdrawal of this product, quantity and reason than before the first attempt. Its key
    // names the product: while a withdrawal of it is unknown no other is sent, whatever its quantity; one
    // found recorded stands only for the same figures on the product as it was then shown.
    QCoro::Task<Api::WriteOutcome> saveMouvementUneFois(ProduitMontre montre, double quantite, QString motif);
    // Checks the withdrawal of this quantity and reason left unknown, sending nothing.
    QCoro::Task<Api::WriteOutcome> verifierMouvement(ProduitMontre montre, double quantite, QString motif);
    QString cleRetrait(int produitId) const;
    // The keys of every product's withdrawal begin with it: a read of the stock settles those left unknown.
    QString prefixeRetraits() const;
    // The product as the stock holds it now, with its movements; nothing when the read failed or it is no
    // longer listed.
    QCoro::Task<std::optional<ProduitMontre>> relireProduit(int produitId);

    QCoro::Task<std::optional<int>> saveAppro(std::optional<int> fournisseurId, QDate dateCommande,
                                              QString notes, QList<LigneApproSaisie> lignes);
    // The same, once (creation_once.h), planned on the orders as the desk was shown them (montrees): a
    // lost reply is decided on the orders read back, where the order made is a new one of this supplier,
    // date, notes and lines. Its key names the supplier's orders: while an order of the supplier is
    // unknown no other is sent to it; one found recorded stands only for the same order, asked while the
    // supplier's orders stood as they were then shown.
    QCoro::Task<Api::Creation> saveApproUneFois(QList<StockAppro> montrees, std::optional<int> fournisseurId,
                                                QDate dateCommande, QString notes,
                                                QList<LigneApproSaisie> lignes);
    QString cleCommandes(std::optional<int> fournisseurId) const;
    QString prefixeCommandes() const;
    // Checks the order of this supplier, date, notes and lines left unknown, sending nothing.
    QCoro::Task<Api::Creation> verifierAppro(QList<StockAppro> montrees, std::optional<int> fournisseurId,
                                             QDate dateCommande, QString notes,
                                             QList<LigneApproSaisie> lignes);
    // The orders as the stock holds them now; nothing when the read failed.
    QCoro::Task<std::optional<QList<StockAppro>>> relireAppros();
    QCoro::Task<bool> recevoirAppro(int approId, QDate dateReception, QList<LigneReceptionSaisie> lignes);
    // The same, once (Api::WriteOnce), planned on the order as the desk was shown it (what each line had
    // received): a reception adds to the stock and to the supplier's debt, so a lost reply is decided on
    // the order read back from the stock, each line it brings having received at least that much more than
    // before (a status that moved proves nothing alone). A reception of the order left unknown is checked
    // before another is sent, and nothing is sent while it stays unknown; found, and of other lines,
    // quantities, prices or date, or planned on the order before it, the new one is not sent
    // (Api::WriteOutcome::earlierRecorded); the next attempt, planned on the order read again, sends it.
    QCoro::Task<Api::WriteOutcome> recevoirApproUneFois(StockAppro montree, QDate dateReception,
                                                        QList<LigneReceptionSaisie> lignes);
    QString cleReception(int approId) const;
    QString prefixeReceptions() const;
    // Checks the reception of the order left unknown, for these lines, sending nothing: another reception
    // of the order found recorded is said so, never done.
    QCoro::Task<Api::WriteOutcome> verifierReception(StockAppro montree, QDate dateReception,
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
    // The same, once, planned on the supplier's account as the desk was shown it (montre: its balance and
    // entries): decided, when its reply is lost, on the account read back, which then holds one more entry
    // of this type and amount. Its key names the account: while an entry of it is unknown no other is
    // sent, payment or debt, whatever its amount; one found recorded stands only for the same entry on the
    // account as it was then shown, so that a second payment of the same amount, entered once a read
    // showed the first, is sent.
    QCoro::Task<Api::WriteOutcome> saveFournisseurCreditUneFois(Fournisseur montre, QString type,
                                                                double montant, QString motif,
                                                                QList<EmballageRetour> emballages);
    QString cleCompte(int fournisseurId) const;
    // The keys of every supplier's account begin with it: a read of the suppliers settles those left
    // unknown.
    QString prefixeComptes() const;
    // Checks the entry left unknown on the supplier's account for these figures, sending nothing.
    QCoro::Task<Api::WriteOutcome> verifierCredit(Fournisseur montre, QString type, double montant,
                                                  QString motif, QList<EmballageRetour> emballages);
    // The supplier as the stock holds it now; nothing when the read failed or it is no longer listed.
    QCoro::Task<std::optional<Fournisseur>> relireCompte(int fournisseurId);

    QCoro::Task<std::optional<int>> creerInventaire();
    // The same, once, planned on the inventories as the desk was shown them: every creation goes under
    // one key, and a lost reply is decided on the inventories read back, where the one made is an
    // inventory that was not there before the first attempt and is still open ("en_cours").
    QCoro::Task<Api::Creation> creerInventaireUneFois(QList<StockInventaire> montres);
    QString cleCreationInventaire() const;
    // The keys of an inventory's creation and of each closing begin with it.
    QString prefixeInventaires() const;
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
