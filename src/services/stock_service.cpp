// The store room on the server: the whole stock in one read, and each change to it.
#include "services/stock_service.h"

#include "base/formatters.h"
#include "base/json_body.h"
#include "models/stock.h"
#include "services/api_client.h"
#include "services/creation_once.h"
#include "services/parametres_service.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
constexpr std::chrono::milliseconds stockReadTimeout = 8s;

// A JSON array of the bodies that toBody writes for each item, in order.
template <typename Item, typename ToBody> QByteArray arrayOf(const QList<Item> &items, ToBody toBody)
{
    QByteArray out = "[";
    for (const Item &item : items) {
        if (out.size() > 1)
            out += ',';
        out += toBody(item).toJson();
    }
    return out + ']';
}

QCoro::Task<std::optional<QJsonObject>> readStock(Api::Endpoint endpoint);

// The store room read back as evidence of a write: nothing when the read failed in any way.
QCoro::Task<std::optional<StockAgregat>> relireStock(Api::Endpoint endpoint)
{
    const auto data = co_await readStock(std::move(endpoint));
    if (!data)
        co_return std::nullopt;
    try {
        co_return StockAgregat::fromJson(*data);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// One record of the stock read back, found by id; nothing when the read failed or the record is not there.
// A coroutine of its own, its arguments in its frame: a coroutine lambda would read its captures in the
// lambda object, which may be gone before the read ends.
template <typename Record>
QCoro::Task<std::optional<Record>> relireUn(Api::Endpoint endpoint, QList<Record> StockAgregat::*liste,
                                            int id)
{
    const auto stock = co_await relireStock(std::move(endpoint));
    if (stock)
        for (const Record &r : (*stock).*liste)
            if (r.id == id)
                co_return r;
    co_return std::nullopt;
}

template <typename Record>
Api::Evidence::Read<Record> lectureDe(Api::Endpoint endpoint, QList<Record> StockAgregat::*liste, int id)
{
    return [endpoint, liste, id] { return relireUn<Record>(endpoint, liste, id); };
}

// A supplier's record read back as evidence, telling a read that failed (nothing) from a supplier the
// server no longer lists (an empty record, which *absent remembers).
QCoro::Task<std::optional<Fournisseur>> relireFournisseur(Api::Endpoint endpoint, int id,
                                                          std::shared_ptr<bool> absent)
{
    const auto stock = co_await relireStock(std::move(endpoint));
    if (!stock)
        co_return std::nullopt;
    for (const Fournisseur &f : stock->fournisseurs)
        if (f.id == id) {
            *absent = false;
            co_return f;
        }
    *absent = true;
    co_return Fournisseur::fromJson(QJsonObject{{u"id"_s, id}});
}

Api::Evidence::Read<Fournisseur> lectureFournisseur(Api::Endpoint endpoint, int id,
                                                    std::shared_ptr<bool> absent)
{
    return [endpoint, id, absent] { return relireFournisseur(endpoint, id, absent); };
}

// An entry on the account of a supplier that was just deleted is not sent: the server would keep money
// on an account nobody sees any more.
QCoro::Task<Api::WriteOutcome> ecrireSiFournisseurPresent(std::shared_ptr<bool> absent,
                                                          Api::Endpoint endpoint, QByteArray body)
{
    if (*absent)
        co_return Api::WriteOutcome::refused(
            u"Ce fournisseur a été supprimé : rien n'a été enregistré sur son compte."_s);
    co_return co_await Api::write(std::move(endpoint), u"save_fournisseur_credit.php"_s, std::move(body));
}

QByteArray corpsReception(int approId, QDate dateReception, const QList<LigneReceptionSaisie> &lignes)
{
    return JsonBody()
        .add(u"appro_id", approId)
        .add(u"date_reception", JsonBody::date(dateReception))
        .addRaw(u"lignes", arrayOf(lignes,
                                   [](const LigneReceptionSaisie &l) {
                                       return JsonBody()
                                           .add(u"ligne_id", l.ligneId)
                                           .add(u"qte_recue", l.qteRecue)
                                           .add(u"prix_unitaire", l.prixUnitaire)
                                           .add(u"emballages", l.emballages);
                                   }))
        .toJson();
}

QByteArray corpsCredit(int fournisseurId, const QString &type, double montant, const QString &motif,
                       const QList<EmballageRetour> &emballages)
{
    return JsonBody()
        .add(u"fournisseur_id", fournisseurId)
        .add(u"type", type)
        .add(u"montant", montant)
        .add(u"motif", motif)
        .addRaw(
            u"emballages",
            arrayOf(
                emballages,
                [](const EmballageRetour &e) {
                    return JsonBody().add(u"produit_id", e.produitId).add(u"qte_retournees", e.qteRetournees);
                }))
        .toJson();
}

QByteArray corpsMouvement(int produitId, double quantite, const QString &motif)
{
    return JsonBody()
        .add(u"produit_id", produitId)
        .add(u"type", u"defectueux"_s)
        .add(u"quantite", quantite)
        .add(u"motif", motif)
        .toJson();
}

QByteArray corpsAppro(std::optional<int> fournisseurId, QDate dateCommande, const QString &notes,
                      const QList<LigneApproSaisie> &lignes)
{
    JsonBody body;
    if (fournisseurId)
        body.add(u"fournisseur_id", *fournisseurId);
    body.add(u"date_commande", JsonBody::date(dateCommande))
        .add(u"notes", notes)
        .addRaw(u"lignes", arrayOf(lignes, [](const LigneApproSaisie &l) {
                    return JsonBody()
                        .add(u"produit_id", l.produitId)
                        .add(u"qte_commandee", l.qteCommandee)
                        .add(u"prix_unitaire", l.prixUnitaire);
                }));
    return body.toJson();
}

QByteArray corpsFournisseur(std::optional<int> id, const QString &nom, const QString &contact,
                            const QString &telephone, const QString &email, const QString &adresse,
                            const QString &notes)
{
    JsonBody body;
    if (id)
        body.add(u"id", *id);
    body.add(u"nom", nom)
        .add(u"contact", contact)
        .add(u"telephone", telephone)
        .add(u"email", email)
        .add(u"adresse", adresse)
        .add(u"notes", notes)
        .add(u"actif", true);
    return body.toJson();
}

QByteArray corpsCreationInventaire()
{
    return JsonBody().add(u"action", u"creer"_s).add(u"notes", QString()).toJson();
}

bool memeQuantite(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

// One list of the stock read back as evidence of a write; nothing when the read failed in any way.
template <typename Record>
QCoro::Task<std::optional<QList<Record>>> relireListe(Api::Endpoint endpoint,
                                                      QList<Record> StockAgregat::*liste)
{
    const auto stock = co_await relireStock(std::move(endpoint));
    if (!stock)
        co_return std::nullopt;
    co_return (*stock).*liste;
}

template <typename Record>
Api::Evidence::Read<QList<Record>> listeDe(Api::Endpoint endpoint, QList<Record> StockAgregat::*liste)
{
    return [endpoint, liste] { return relireListe<Record>(endpoint, liste); };
}

QCoro::Task<std::optional<QJsonObject>> readStock(Api::Endpoint endpoint)
{
    const auto watch = endpoint.watch;
    const Api::HttpReply reply =
        co_await Api::get(std::move(endpoint), u"get_stock.php"_s, {}, stockReadTimeout);
    auto data = Api::objectData(reply);
    if (!data)
        Api::noteUnusableReply(watch, reply);
    co_return data;
}
} // namespace

QCoro::Task<std::optional<QJsonObject>> StockService::getData()
{
    return readStock(Api::endpoint(_auth));
}

QCoro::Task<StockLecture> StockService::lireAvecConfig(AuthService &auth)
{
    StockService stock(auth);
    ParametresService parametres(auth);
    const auto watch = std::make_shared<Api::ReadWatch>();
    QCoro::Task<std::optional<QJsonObject>> donnees = [&] {
        Api::WatchScope scope(watch);
        return stock.getData();
    }();
    QCoro::Task<std::optional<ConfigHotel>> config = parametres.lireConfig();

    const std::optional<QJsonObject> data = co_await std::move(donnees);
    StockLecture lu;
    try {
        const std::optional<ConfigHotel> configLue = co_await std::move(config);
        lu.config = configLue;
    } catch (const std::exception &) {
        // A configuration that cannot be read fails the read as a whole, as a stock that cannot be read.
        co_return StockLecture{std::nullopt, std::nullopt, u"Configuration de l'hôtel illisible"_s};
    }
    if (!data)
        co_return StockLecture{std::nullopt, std::nullopt,
                               watch->error.isEmpty() ? u"Erreur réseau"_s : watch->error};
    try {
        lu.donnees = StockAgregat::fromJson(*data);
    } catch (const std::exception &) {
        co_return StockLecture{std::nullopt, std::nullopt, u"Données du stock illisibles"_s};
    }
    co_return lu;
}

QCoro::Task<std::optional<int>> StockService::saveProduit(std::optional<int> id, QString nom,
                                                          QString reference, QString categorie, QString unite,
                                                          double stockMinimum, double prixVente,
                                                          QString categorieResto)
{
    JsonBody body;
    if (id)
        body.add(u"id", *id);
    body.add(u"nom", nom)
        .add(u"reference", reference)
        .add(u"categorie", categorie)
        .add(u"unite", unite)
        .add(u"stock_minimum", stockMinimum)
        .add(u"prix_vente", prixVente)
        .add(u"categorie_resto", categorieResto);
    return Api::create(Api::endpoint(_auth), u"save_produit_stock.php"_s, body.toJson());
}

QCoro::Task<bool> StockService::supprimerProduit(int id)
{
    return Api::command(Api::endpoint(_auth), u"supprimer_produit_stock.php"_s,
                        JsonBody().add(u"id", id).toJson());
}

QCoro::Task<std::optional<double>> StockService::saveMouvement(int produitId, double quantite, QString motif)
{
    return Api::number(Api::endpoint(_auth), u"save_mouvement_stock.php"_s,
                       corpsMouvement(produitId, quantite, motif), u"stock_apres"_s);
}

std::optional<ProduitMontre> ProduitMontre::dans(const StockAgregat &stock, int produitId)
{
    const auto produit = std::find_if(stock.produits.cbegin(), stock.produits.cend(),
                                      [produitId](const StockProduit &p) { return p.id == produitId; });
    if (produit == stock.produits.cend())
        return std::nullopt;
    ProduitMontre montre{*produit, {}};
    for (const StockMouvement &m : stock.mouvements)
        if (m.produitNom == produit->nom)
            montre.mouvements.append(m);
    return montre;
}

namespace {
// The product as the desk was shown it: its stock and its movements. A withdrawal planned on it after a
// read showed an earlier one is another withdrawal, whatever its figures.
Api::PlannedOn etatProduit(const ProduitMontre &montre)
{
    QByteArray etat = QByteArray::number(montre.produit.stockActuel, 'f', 3);
    for (const StockMouvement &m : montre.mouvements)
        etat += '|' + m.type.toUtf8() + ':' + QByteArray::number(m.quantite, 'f', 3) + ':' +
                m.motif.toUtf8() + '@' + m.createdAt.toUtf8();
    return Api::PlannedOn::shown(etat);
}

// A withdrawal as the storekeeper knows it: its product, quantity and reason (its body).
Api::WriteIdentity retrait(const ProduitMontre &montre, double quantite, const QString &motif)
{
    const StockProduit &p = montre.produit;
    return {corpsMouvement(p.id, quantite, motif),
            u"le retrait de %1%2 de %3"_s.arg(Formatters::quantite(quantite),
                                              p.unite.isEmpty() ? QString() : u' ' + p.unite, p.nom),
            etatProduit(montre)};
}
} // namespace

QString StockService::cleRetrait(int produitId) const
{
    return prefixeRetraits() + QString::number(produitId);
}

QString StockService::prefixeRetraits() const
{
    return Api::writeKey(Api::endpoint(_auth), u"stock:retrait:"_s);
}

QCoro::Task<Api::WriteOutcome> StockService::verifierMouvement(ProduitMontre montre, double quantite,
                                                               QString motif)
{
    return Api::WriteOnce::check(cleRetrait(montre.produit.id), retrait(montre, quantite, motif));
}

QCoro::Task<Api::WriteOutcome> StockService::saveMouvementUneFois(ProduitMontre montre, double quantite,
                                                                  QString motif)
{
    const int produitId = montre.produit.id;
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsMouvement(produitId, quantite, motif);
    // The journal's entries carry no id: the withdrawal is one more entry of this product, quantity and
    // reason than the journal held before, the product named as the stock names it.
    const auto retraits = [produitId, quantite, motif](const StockAgregat &stock) {
        const std::optional<ProduitMontre> produit = ProduitMontre::dans(stock, produitId);
        if (!produit)
            return qsizetype(-1);
        return qsizetype(std::count_if(
            produit->mouvements.cbegin(), produit->mouvements.cend(), [&](const StockMouvement &m) {
                return m.type == u"defectueux" && memeQuantite(std::abs(m.quantite), quantite) &&
                       m.motif == motif;
            }));
    };
    const Api::Evidence::Read<StockAgregat> lire = [endpoint] { return relireStock(endpoint); };
    const Api::WriteOnce ecriture(
        cleRetrait(produitId),
        Api::Evidence::newSince<StockAgregat>(
            lire,
            [retraits](const StockAgregat &avant, const StockAgregat &maintenant) {
                const qsizetype n = retraits(maintenant);
                return n >= 0 && n > retraits(avant);
            }),
        [endpoint, body] { return Api::write(endpoint, u"save_mouvement_stock.php"_s, body); },
        retrait(montre, quantite, motif));
    co_return co_await ecriture.run();
}

QCoro::Task<std::optional<ProduitMontre>> StockService::relireProduit(int produitId)
{
    const std::optional<StockAgregat> stock = co_await relireStock(Api::endpoint(_auth));
    if (!stock)
        co_return std::nullopt;
    co_return ProduitMontre::dans(*stock, produitId);
}

QCoro::Task<std::optional<int>> StockService::saveAppro(std::optional<int> fournisseurId, QDate dateCommande,
                                                        QString notes, QList<LigneApproSaisie> lignes)
{
    return Api::create(Api::endpoint(_auth), u"save_appro.php"_s,
                       corpsAppro(fournisseurId, dateCommande, notes, lignes));
}

QString StockService::cleCommandes(std::optional<int> fournisseurId) const
{
    return prefixeCommandes() + (fournisseurId ? QString::number(*fournisseurId) : u"sans"_s);
}

QString StockService::prefixeCommandes() const
{
    return Api::writeKey(Api::endpoint(_auth), u"stock:commandes:"_s);
}

namespace {
// The supplier's orders as the desk was shown them: an order asked after a read showed an earlier one
// made is another order, whatever its lines.
Api::PlannedOn etatCommandes(const QList<StockAppro> &montrees, std::optional<int> fournisseurId)
{
    QList<int> ids;
    for (const StockAppro &a : montrees)
        if (a.fournisseurId == fournisseurId)
            ids.append(a.id);
    std::sort(ids.begin(), ids.end());
    QByteArray etat;
    for (int id : std::as_const(ids))
        etat += QByteArray::number(id) + ',';
    return Api::PlannedOn::shown(etat);
}

// An order as the storekeeper knows it: its supplier, date, notes and lines (its body).
Api::WriteIdentity commande(const QList<StockAppro> &montrees, std::optional<int> fournisseurId,
                            QDate dateCommande, const QString &notes, const QList<LigneApproSaisie> &lignes)
{
    double total = 0;
    for (const LigneApproSaisie &l : lignes)
        total += l.qteCommandee * l.prixUnitaire;
    return {corpsAppro(fournisseurId, dateCommande, notes, lignes),
            u"la commande du %1 de %2 ligne(s) pour %3"_s.arg(Formatters::dateNum(dateCommande))
                .arg(lignes.size())
                .arg(Formatters::montant(total)),
            etatCommandes(montrees, fournisseurId)};
}
} // namespace

QCoro::Task<Api::Creation> StockService::verifierAppro(QList<StockAppro> montrees,
                                                       std::optional<int> fournisseurId, QDate dateCommande,
                                                       QString notes, QList<LigneApproSaisie> lignes)
{
    return Api::checkCreation(cleCommandes(fournisseurId),
                              commande(montrees, fournisseurId, dateCommande, notes, lignes));
}

QCoro::Task<Api::Creation> StockService::saveApproUneFois(QList<StockAppro> montrees,
                                                          std::optional<int> fournisseurId,
                                                          QDate dateCommande, QString notes,
                                                          QList<LigneApproSaisie> lignes)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    // This order: its supplier, date and notes, and its lines' quantities and prices in the order sent.
    const auto sienne = [fournisseurId, date = JsonBody::date(dateCommande), notes,
                         lignes](const StockAppro &a) {
        if (a.fournisseurId != fournisseurId || !a.dateCommande.startsWith(date) || a.notes != notes ||
            a.lignes.size() != lignes.size())
            return false;
        for (qsizetype i = 0; i < lignes.size(); ++i)
            if (!memeQuantite(a.lignes[i].qteCommandee, lignes[i].qteCommandee) ||
                !memeQuantite(a.lignes[i].prixUnitaire, lignes[i].prixUnitaire))
                return false;
        return true;
    };
    const QByteArray body = corpsAppro(fournisseurId, dateCommande, notes, lignes);
    // Made apart and awaited by name: a lambda that holds values, in the statement of a co_await, is
    // destroyed twice under GCC 12.
    QCoro::Task<Api::Creation> creation = Api::createOnceUnder<StockAppro>(
        cleCommandes(fournisseurId), commande(montrees, fournisseurId, dateCommande, notes, lignes),
        listeDe(endpoint, &StockAgregat::appros), [](const StockAppro &a) { return a.id; }, sienne,
        [endpoint, body] {
            return Api::sendCreation(endpoint, u"save_appro.php"_s, body, Api::defaultTimeout);
        });
    co_return co_await std::move(creation);
}

QCoro::Task<std::optional<QList<StockAppro>>> StockService::relireAppros()
{
    return relireListe<StockAppro>(Api::endpoint(_auth), &StockAgregat::appros);
}

QCoro::Task<bool> StockService::recevoirAppro(int approId, QDate dateReception,
                                              QList<LigneReceptionSaisie> lignes)
{
    return Api::command(Api::endpoint(_auth), u"recevoir_appro.php"_s,
                        corpsReception(approId, dateReception, lignes));
}

QString StockService::cleReception(int approId) const
{
    return prefixeReceptions() + QString::number(approId);
}

QString StockService::prefixeReceptions() const
{
    return Api::writeKey(Api::endpoint(_auth), u"stock:reception:"_s);
}

namespace {
// The order as the desk was shown it: what each line had received. A reception planned on it after a
// read showed an earlier one is another reception, whatever its lines.
Api::PlannedOn etatReception(const StockAppro &montree)
{
    QByteArray etat = montree.statut.toUtf8();
    for (const StockApproLigne &l : montree.lignes)
        etat += '|' + QByteArray::number(l.id) + ':' + QByteArray::number(l.qteRecue, 'f', 3);
    return Api::PlannedOn::shown(etat);
}

// A reception as the storekeeper knows it: the order, its date, and each line received with its quantity
// and price (its body), on the order as it was shown.
Api::WriteIdentity reception(const StockAppro &montree, QDate dateReception,
                             const QList<LigneReceptionSaisie> &lignes)
{
    double total = 0;
    for (const LigneReceptionSaisie &l : lignes)
        total += l.qteRecue * l.prixUnitaire;
    return {corpsReception(montree.id, dateReception, lignes),
            u"la réception du %1 de %2 ligne(s) pour %3"_s.arg(Formatters::dateNum(dateReception))
                .arg(lignes.size())
                .arg(Formatters::montant(total)),
            etatReception(montree)};
}

std::optional<double> recuSur(const StockAppro &appro, int ligneId)
{
    for (const StockApproLigne &l : appro.lignes)
        if (l.id == ligneId)
            return l.qteRecue;
    return std::nullopt;
}

// Whether the order read back holds this reception, made since the first attempt: every line it brings
// has received at least that much more than before. A status that moved proves nothing of its own,
// another desk's reception moves it too. An order whose lines report what they received and do not show
// this reception does not hold it, nor does one still "commande"; one that moved on without reporting any
// quantity cannot tell (unknown, never a guess either way).
std::optional<bool> receptionTrouvee(const StockAppro &avant, const StockAppro &maintenant,
                                     const QList<LigneReceptionSaisie> &lignes)
{
    bool toutes = true;
    for (const LigneReceptionSaisie &l : lignes) {
        const std::optional<double> a = recuSur(avant, l.ligneId), m = recuSur(maintenant, l.ligneId);
        if (!a || !m)
            return std::nullopt;
        toutes = toutes && *m - *a >= l.qteRecue - 1e-6;
    }
    if (toutes)
        return true;
    const bool quantitesLues = std::any_of(maintenant.lignes.cbegin(), maintenant.lignes.cend(),
                                           [](const StockApproLigne &l) { return l.qteRecue > 0; });
    if (quantitesLues || maintenant.statut == u"commande")
        return false;
    return std::nullopt;
}
} // namespace

QCoro::Task<Api::WriteOutcome> StockService::verifierReception(StockAppro montree, QDate dateReception,
                                                               QList<LigneReceptionSaisie> lignes)
{
    return Api::WriteOnce::check(cleReception(montree.id), reception(montree, dateReception, lignes));
}

QCoro::Task<Api::WriteOutcome> StockService::recevoirApproUneFois(StockAppro montree, QDate dateReception,
                                                                  QList<LigneReceptionSaisie> lignes)
{
    const int approId = montree.id;
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsReception(approId, dateReception, lignes);
    const auto recue = [lignes](const StockAppro &avant, const StockAppro &maintenant) {
        return receptionTrouvee(avant, maintenant, lignes);
    };
    const Api::WriteOnce ecriture(
        cleReception(approId),
        Api::Evidence::decidedSince<StockAppro>(lectureDe(endpoint, &StockAgregat::appros, approId), recue),
        [endpoint, body] { return Api::write(endpoint, u"recevoir_appro.php"_s, body); },
        reception(montree, dateReception, lignes));
    co_return co_await ecriture.run();
}

QCoro::Task<std::optional<StockAppro>> StockService::relireAppro(int approId)
{
    return relireUn<StockAppro>(Api::endpoint(_auth), &StockAgregat::appros, approId);
}

QCoro::Task<std::optional<int>> StockService::saveFournisseur(std::optional<int> id, QString nom,
                                                              QString contact, QString telephone,
                                                              QString email, QString adresse, QString notes)
{
    return Api::create(Api::endpoint(_auth), u"save_fournisseur.php"_s,
                       corpsFournisseur(id, nom, contact, telephone, email, adresse, notes));
}

QString StockService::cleCreationFournisseur(const QString &nom, const QString &contact,
                                             const QString &telephone, const QString &email,
                                             const QString &adresse, const QString &notes) const
{
    return Api::sentKey(Api::endpoint(_auth), u"save_fournisseur.php"_s,
                        corpsFournisseur(std::nullopt, nom, contact, telephone, email, adresse, notes));
}

QCoro::Task<Api::Creation> StockService::verifierCreationFournisseur(QString nom, QString contact,
                                                                     QString telephone, QString email,
                                                                     QString adresse, QString notes)
{
    return Api::checkCreation(cleCreationFournisseur(nom, contact, telephone, email, adresse, notes),
                              {corpsFournisseur(std::nullopt, nom, contact, telephone, email, adresse, notes),
                               QString(), Api::PlannedOn::itsFields()});
}

QCoro::Task<Api::Creation> StockService::creerFournisseurUneFois(QString nom, QString contact,
                                                                 QString telephone, QString email,
                                                                 QString adresse, QString notes)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const auto sien = [=](const Fournisseur &f) {
        return f.nom == nom && f.contact == contact && f.telephone == telephone && f.email == email &&
               f.adresse == adresse;
    };
    co_return co_await Api::createOnce<Fournisseur>(
        endpoint, u"save_fournisseur.php"_s,
        corpsFournisseur(std::nullopt, nom, contact, telephone, email, adresse, notes),
        listeDe(endpoint, &StockAgregat::fournisseurs), [](const Fournisseur &f) { return f.id; }, sien);
}

QCoro::Task<bool> StockService::supprimerFournisseur(int id)
{
    return Api::command(Api::endpoint(_auth), u"supprimer_fournisseur.php"_s,
                        JsonBody().add(u"id", id).toJson());
}

QCoro::Task<bool> StockService::saveFournisseurCredit(int fournisseurId, QString type, double montant,
                                                      QString motif, QList<EmballageRetour> emballages)
{
    return Api::command(Api::endpoint(_auth), u"save_fournisseur_credit.php"_s,
                        corpsCredit(fournisseurId, type, montant, motif, emballages));
}

QString StockService::cleCompte(int fournisseurId) const
{
    return prefixeComptes() + QString::number(fournisseurId);
}

QString StockService::prefixeComptes() const
{
    return Api::writeKey(Api::endpoint(_auth), u"stock:compte:"_s);
}

namespace {
// The supplier's account as the desk was shown it: its balance and its entries. An entry planned on it
// after a read showed an earlier one is another entry, whatever its amount.
Api::PlannedOn etatCompte(const Fournisseur &montre)
{
    QByteArray etat = QByteArray::number(montre.soldeCredit, 'f', 2);
    for (const FournisseurCredit &c : montre.credits)
        etat += '|' + c.type.toUtf8() + ':' + QByteArray::number(c.montant, 'f', 2) + ':' + c.motif.toUtf8() +
                '@' + c.createdAt.toUtf8();
    return Api::PlannedOn::shown(etat);
}

// An entry as the storekeeper knows it: its type, amount, reason and packaging given back (its body), on
// the account as it was shown.
Api::WriteIdentity ecritureCompte(const Fournisseur &montre, const QString &type, double montant,
                                  const QString &motif, const QList<EmballageRetour> &emballages)
{
    const QString quoi = type == u"paiement" ? u"le paiement de %1"_s : u"le débit de %1"_s;
    return {corpsCredit(montre.id, type, montant, motif, emballages), quoi.arg(Formatters::montant(montant)),
            etatCompte(montre)};
}
} // namespace

QCoro::Task<Api::WriteOutcome> StockService::saveFournisseurCreditUneFois(Fournisseur montre, QString type,
                                                                          double montant, QString motif,
                                                                          QList<EmballageRetour> emballages)
{
    const int fournisseurId = montre.id;
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsCredit(fournisseurId, type, montant, motif, emballages);
    // One more entry of this type and amount than the account held before.
    const auto entrees = [type, montant](const Fournisseur &f) {
        return std::count_if(f.credits.cbegin(), f.credits.cend(), [&](const FournisseurCredit &c) {
            return c.type == type && std::abs(c.montant - montant) < 0.005;
        });
    };
    const auto inscrite = [entrees](const Fournisseur &avant, const Fournisseur &maintenant) {
        return entrees(maintenant) > entrees(avant);
    };
    const auto absent = std::make_shared<bool>(false);
    const Api::WriteOnce credit(
        cleCompte(fournisseurId),
        Api::Evidence::newSince<Fournisseur>(lectureFournisseur(endpoint, fournisseurId, absent), inscrite),
        [endpoint, body, absent] { return ecrireSiFournisseurPresent(absent, endpoint, body); },
        ecritureCompte(montre, type, montant, motif, emballages));
    co_return co_await credit.run();
}

QCoro::Task<Api::WriteOutcome> StockService::verifierCredit(Fournisseur montre, QString type, double montant,
                                                            QString motif, QList<EmballageRetour> emballages)
{
    return Api::WriteOnce::check(cleCompte(montre.id),
                                 ecritureCompte(montre, type, montant, motif, emballages));
}

QCoro::Task<std::optional<Fournisseur>> StockService::relireCompte(int fournisseurId)
{
    return relireUn<Fournisseur>(Api::endpoint(_auth), &StockAgregat::fournisseurs, fournisseurId);
}

QCoro::Task<std::optional<int>> StockService::creerInventaire()
{
    return Api::create(Api::endpoint(_auth), u"save_inventaire.php"_s, corpsCreationInventaire());
}

QString StockService::cleCreationInventaire() const
{
    return prefixeInventaires() + u"creation"_s;
}

QString StockService::prefixeInventaires() const
{
    return Api::writeKey(Api::endpoint(_auth), u"stock:inventaire:"_s);
}

QCoro::Task<Api::Creation> StockService::creerInventaireUneFois(QList<StockInventaire> montres)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    // The inventories as the desk was shown them: a creation asked once a read showed the one an earlier
    // attempt made is another creation.
    QByteArray etat;
    for (const StockInventaire &i : std::as_const(montres))
        etat += QByteArray::number(i.id) + ':' + i.statut.toUtf8() + '|';
    const QByteArray body = corpsCreationInventaire();
    // An inventory carries nothing of the request but its being new and open: one that was not there
    // before the first attempt and is still being counted. One made by that attempt and closed or cancelled
    // since is not this creation: the inventory asked for now is still to be made.
    Api::WriteIdentity creation(body, u"la création d'un inventaire"_s, Api::PlannedOn::shown(etat));
    QCoro::Task<Api::Creation> envoi = Api::createOnceUnder<StockInventaire>(
        cleCreationInventaire(), std::move(creation), listeDe(endpoint, &StockAgregat::inventaires),
        [](const StockInventaire &i) { return i.id; },
        [](const StockInventaire &i) { return i.estEnCours(); },
        [endpoint, body] {
            return Api::sendCreation(endpoint, u"save_inventaire.php"_s, body, Api::defaultTimeout);
        });
    co_return co_await std::move(envoi);
}

QCoro::Task<std::optional<double>> StockService::majLigneInventaire(int ligneId, double qteComptee)
{
    const QByteArray body = JsonBody()
                                .add(u"action", u"maj_ligne"_s)
                                .add(u"ligne_id", ligneId)
                                .add(u"qte_comptee", qteComptee)
                                .toJson();
    return Api::number(Api::endpoint(_auth), u"save_inventaire.php"_s, body, u"ecart"_s);
}

QCoro::Task<bool> StockService::cloturerInventaire(int inventaireId)
{
    return Api::command(Api::endpoint(_auth), u"cloturer_inventaire.php"_s,
                        JsonBody().add(u"inventaire_id", inventaireId).toJson());
}

QCoro::Task<Api::WriteOutcome> StockService::cloturerInventaireUneFois(int inventaireId)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = JsonBody().add(u"inventaire_id", inventaireId).toJson();
    // Closed: the inventory is there and no longer open. One already closed is not closed again.
    const auto cloture = [](const StockInventaire &i) { return !i.estEnCours(); };
    const Api::WriteOnce cloture_(
        Api::writeKey(endpoint, u"stock:inventaire:cloture:%1"_s.arg(inventaireId)),
        Api::Evidence::present<StockInventaire>(lectureDe(endpoint, &StockAgregat::inventaires, inventaireId),
                                                cloture),
        [endpoint, body] { return Api::write(endpoint, u"cloturer_inventaire.php"_s, body); },
        {body, u"la clôture de l'inventaire"_s, Api::PlannedOn::itsFields()});
    co_return co_await cloture_.run();
}

QCoro::Task<bool> StockService::annulerInventaire(int inventaireId)
{
    return Api::command(Api::endpoint(_auth), u"annuler_inventaire.php"_s,
                        JsonBody().add(u"inventaire_id", inventaireId).toJson());
}
