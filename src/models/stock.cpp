// The store room's records: products, suppliers with their account and packaging, supply orders,
// the movement journal and inventories, as the stock script delivers them.
#include "models/stock.h"

#include "base/json_fields.h"

#include <algorithm>
#include <limits>
#include <numeric>

using namespace Qt::StringLiterals;

using namespace JsonFields;
using L1 = QLatin1StringView;

namespace {
// The unit given when a row lacks one, shared by products, supply lines, movements and inventory
// lines, so all four read a missing unit the same way.
const QString uniteParDefaut = u"unité"_s;
}

// Text fields are taken by value and moved into place, so a caller passing temporaries pays no
// copy.
StockProduit::StockProduit(int id, QString nom, QString reference, QString categorie, QString unite,
                           double prixAchatMoyen, double stockActuel, double stockMinimum,
                           double prixVenteResto, QString categorieResto)
    : id(id)
    , nom(std::move(nom))
    , reference(std::move(reference))
    , categorie(std::move(categorie))
    , unite(std::move(unite))
    , prixAchatMoyen(prixAchatMoyen)
    , stockActuel(stockActuel)
    , stockMinimum(stockMinimum)
    , prixVenteResto(prixVenteResto)
    , categorieResto(std::move(categorieResto))
{}

const QList<StockCategorie> &StockProduit::categories()
{
    // A function-local static, built once on first call and returned by reference, so the pointers
    // categorieDe hands out stay valid for the whole run. Six rows are drinks (alcool to sucrerie)
    // and two are not (consommable, autre). Each row gives code, filter chip, card tag, form
    // choice and the drink flag, in the struct's field order.
    static const QList<StockCategorie> table{
        {u"alcool"_s, u"Boissons alcool"_s, u"Alcool"_s, u"Boisson alcoolisée"_s, true},
        {u"biere"_s, u"Bières"_s, u"Bière"_s, u"Bière"_s, true},
        {u"soft"_s, u"Softs"_s, u"Soft"_s, u"Soft"_s, true},
        {u"eau"_s, u"Eaux"_s, u"Eau"_s, u"Eau"_s, true},
        {u"jus"_s, u"Jus"_s, u"Jus"_s, u"Jus"_s, true},
        {u"sucrerie"_s, u"Sodas"_s, u"Sodas"_s, u"Sodas"_s, true},
        {u"consommable"_s, u"Consommables"_s, u"Consommable"_s, u"Consommable"_s, false},
        {u"autre"_s, u"Autre"_s, u"Autre"_s, u"Autre"_s, false},
    };
    return table;
}

// A linear, case-sensitive match on the code over the eight rows. For example, "biere" finds its
// row, while "Biere" or "vin" give nullptr, which every caller must test.
const StockCategorie *StockProduit::categorieDe(const QString &code)
{
    for (const StockCategorie &c : categories())
        if (c.code == code)
            return &c;
    return nullptr;
}

bool StockProduit::estBoisson(const QString &code)
{
    // An unknown code counts as not a drink, the same as consommable or autre.
    const StockCategorie *c = categorieDe(code);
    return c && c->boisson;
}

QString StockProduit::categorieLabel() const
{
    const StockCategorie *c = categorieDe(categorie);
    // An unknown code shows "Autre", the same tag as the "autre" row, so the two cannot be told
    // apart on a card.
    return c ? c->etiquette : u"Autre"_s;
}

StockProduit StockProduit::fromJson(const QJsonObject &row)
{
    // Filled by hand rather than through a default argument, so any empty text read here becomes
    // "boisson".
    QString categorieResto = textForm(row, L1("categorie_resto"));
    if (categorieResto.isEmpty())
        categorieResto = u"boisson"_s;
    // The default passed for categorie is "alcool", a drink row of the table, so a row without a
    // category is treated as a drink by estBoisson. Arguments follow the constructor's parameter
    // order exactly.
    return StockProduit(whole(row, L1("id")), textForm(row, L1("nom")), textForm(row, L1("reference")),
                        textForm(row, L1("categorie"), u"alcool"_s),
                        textForm(row, L1("unite"), uniteParDefaut), decimal(row, L1("prix_achat_moyen")),
                        decimal(row, L1("stock_actuel")), decimal(row, L1("stock_minimum")),
                        decimal(row, L1("prix_vente_resto")), std::move(categorieResto));
}

FournisseurCredit::FournisseurCredit(QString type, double montant, QString motif, QString createdAt)
    : type(std::move(type))
    , montant(montant)
    , motif(std::move(motif))
    , createdAt(std::move(createdAt))
{}

FournisseurCredit FournisseurCredit::fromJson(const QJsonObject &row)
{
    // The type defaults to "debit", an amount owed, when the row gives none.
    return FournisseurCredit(textForm(row, L1("type"), u"debit"_s), decimal(row, L1("montant")),
                             textForm(row, L1("motif")), textForm(row, L1("created_at")));
}

FournisseurEmballage::FournisseurEmballage(int produitId, QString produitNom, int qteEnvoyees,
                                           int qteRetournees)
    : produitId(produitId)
    , produitNom(std::move(produitNom))
    , qteEnvoyees(qteEnvoyees)
    , qteRetournees(qteRetournees)
{}

FournisseurEmballage FournisseurEmballage::fromJson(const QJsonObject &row)
{
    // The product's current name when the server knows it, else the name stored with the packaging.
    QString produitNom =
        textFormOrNothing(row, L1("produit_nom_actuel")).value_or(textForm(row, L1("produit_nom")));
    // value_or takes its argument by value, so the stored name is read even when the current name
    // is there.
    return FournisseurEmballage(whole(row, L1("produit_id")), std::move(produitNom),
                                whole(row, L1("qte_envoyees")), whole(row, L1("qte_retournees")));
}

Fournisseur::Fournisseur(int id, QString nom, QString contact, QString telephone, QString email,
                         QString adresse, QString notes, double soldeCredit, QList<FournisseurCredit> credits,
                         QList<FournisseurEmballage> emballages)
    : id(id)
    , nom(std::move(nom))
    , contact(std::move(contact))
    , telephone(std::move(telephone))
    , email(std::move(email))
    , adresse(std::move(adresse))
    , notes(std::move(notes))
    , soldeCredit(soldeCredit)
    , credits(std::move(credits))
    , emballages(std::move(emballages))
{}

Fournisseur Fournisseur::fromJson(const QJsonObject &row)
{
    // The nested credit and packaging lists are read row by row through records, in the server's
    // order.
    return Fournisseur(whole(row, L1("id")), textForm(row, L1("nom")), textForm(row, L1("contact")),
                       textForm(row, L1("telephone")), textForm(row, L1("email")),
                       textForm(row, L1("adresse")), textForm(row, L1("notes")),
                       decimal(row, L1("solde_credit")), records<FournisseurCredit>(row, L1("credits")),
                       records<FournisseurEmballage>(row, L1("emballages")));
}

int Fournisseur::totalEmballagesEnCours() const
{
    // Counted wide and held within int: absurd quantities from the server must not wrap around.
    const qint64 count = std::accumulate(
        emballages.cbegin(), emballages.cend(), qint64(0),
        [](qint64 sum, const FournisseurEmballage &e) { return sum + e.qteEnvoyees - e.qteRetournees; });
    return int(std::clamp<qint64>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

StockApproLigne::StockApproLigne(int id, QString produitNom, QString produitUnite, double qteCommandee,
                                 double prixUnitaire, double qteRecue)
    : id(id)
    , produitNom(std::move(produitNom))
    , produitUnite(std::move(produitUnite))
    , qteCommandee(qteCommandee)
    , prixUnitaire(prixUnitaire)
    , qteRecue(qteRecue)
{}

StockApproLigne StockApproLigne::fromJson(const QJsonObject &row)
{
    // Every reception so far is read into qteRecue, which qteRestante subtracts from the ordered
    // quantity.
    return StockApproLigne(whole(row, L1("id")), textForm(row, L1("produit_nom")),
                           textForm(row, L1("produit_unite"), uniteParDefaut),
                           decimal(row, L1("qte_commandee")), decimal(row, L1("prix_unitaire")),
                           decimal(row, L1("qte_recue")));
}

StockAppro::StockAppro(int id, std::optional<int> fournisseurId, QString fournisseurNom, QString dateCommande,
                       QString dateReception, QString notes, QString statut, double totalHt,
                       QList<StockApproLigne> lignes)
    : id(id)
    , fournisseurId(fournisseurId)
    , fournisseurNom(std::move(fournisseurNom))
    , dateCommande(std::move(dateCommande))
    , dateReception(std::move(dateReception))
    , notes(std::move(notes))
    , statut(std::move(statut))
    , totalHt(totalHt)
    , lignes(std::move(lignes))
{}

StockAppro StockAppro::fromJson(const QJsonObject &row)
{
    // wholeOrNothing fills the optional, so an order can carry no supplier id. The status defaults
    // to "commande", the first state of an order.
    return StockAppro(whole(row, L1("id")), wholeOrNothing(row, L1("fournisseur_id")),
                      textForm(row, L1("fournisseur_nom")), textForm(row, L1("date_commande")),
                      textForm(row, L1("date_reception")), textForm(row, L1("notes")),
                      textForm(row, L1("statut"), u"commande"_s), decimal(row, L1("total_ht")),
                      records<StockApproLigne>(row, L1("lignes")));
}

StockMouvement::StockMouvement(QString produitNom, QString produitUnite, QString type, double quantite,
                               QString motif, QString createdAt)
    : produitNom(std::move(produitNom))
    , produitUnite(std::move(produitUnite))
    , type(std::move(type))
    , quantite(quantite)
    , motif(std::move(motif))
    , createdAt(std::move(createdAt))
{}

StockMouvement StockMouvement::fromJson(const QJsonObject &row)
{
    // A journal entry carries no id of its own, only the product's name and unit as the server
    // gave them.
    return StockMouvement(textForm(row, L1("produit_nom")),
                          textForm(row, L1("produit_unite"), uniteParDefaut), textForm(row, L1("type")),
                          decimal(row, L1("quantite")), textForm(row, L1("motif")),
                          textForm(row, L1("created_at")));
}

StockInventaireLigne::StockInventaireLigne(int id, QString produitNom, QString produitUnite,
                                           double qteSysteme, double prixAchatMoyen,
                                           std::optional<double> qteComptee)
    : id(id)
    , produitNom(std::move(produitNom))
    , produitUnite(std::move(produitUnite))
    , qteSysteme(qteSysteme)
    , prixAchatMoyen(prixAchatMoyen)
    , qteComptee(qteComptee)
{}

StockInventaireLigne StockInventaireLigne::fromJson(const QJsonObject &row)
{
    // decimalOrNothing keeps an uncounted line without a value, so it is kept apart from a line
    // counted at zero. ecart, valeurEcart and nbLignesSaisies all depend on that difference.
    return StockInventaireLigne(whole(row, L1("id")), textForm(row, L1("produit_nom")),
                                textForm(row, L1("produit_unite"), uniteParDefaut),
                                decimal(row, L1("qte_systeme")), decimal(row, L1("prix_achat_moyen")),
                                decimalOrNothing(row, L1("qte_comptee")));
}

double StockInventaireLigne::valeurEcart() const
{
    // An uncounted line falls back to its system quantity, which makes the gap 0. For example,
    // system 12, counted 9 and price 1500 give (9 - 12) × 1500 = -4500.
    return (qteComptee.value_or(qteSysteme) - qteSysteme) * prixAchatMoyen;
}

std::optional<double> StockInventaireLigne::ecart() const
{
    // Returning nothing here keeps "not counted yet" apart from "counted and equal", which gives
    // 0. For example, counted 9 against 12 gives -3.
    if (!qteComptee)
        return std::nullopt;
    return *qteComptee - qteSysteme;
}

StockInventaire::StockInventaire(int id, QString statut, QString dateDebut,
                                 std::optional<QString> dateCloture, QString notes, QString createdByNom,
                                 QList<StockInventaireLigne> lignes)
    : id(id)
    , statut(std::move(statut))
    , dateDebut(std::move(dateDebut))
    , dateCloture(std::move(dateCloture))
    , notes(std::move(notes))
    , createdByNom(std::move(createdByNom))
    , lignes(std::move(lignes))
{}

StockInventaire StockInventaire::fromJson(const QJsonObject &row)
{
    // The status defaults to "en_cours". The closing date stays empty when absent, and estCloture
    // needs it to call an inventory closed.
    return StockInventaire(whole(row, L1("id")), textForm(row, L1("statut"), u"en_cours"_s),
                           textForm(row, L1("date_debut")), textFormOrNothing(row, L1("date_cloture")),
                           textForm(row, L1("notes")), textForm(row, L1("created_by_nom")),
                           records<StockInventaireLigne>(row, L1("lignes")));
}

int StockInventaire::nbLignesSaisies() const
{
    // count_if returns the iterator difference type, narrowed here to int.
    return int(std::count_if(lignes.cbegin(), lignes.cend(),
                             [](const StockInventaireLigne &l) { return l.qteComptee.has_value(); }));
}

StockAgregat StockAgregat::fromJson(const QJsonObject &data)
{
    // Aggregate initialisation: the braces must follow the order of the fields in the header, and
    // each list is read from its own key.
    return StockAgregat{
        records<StockProduit>(data, L1("produits")), records<Fournisseur>(data, L1("fournisseurs")),
        records<StockAppro>(data, L1("appros")), records<StockMouvement>(data, L1("mouvements")),
        records<StockInventaire>(data, L1("inventaires"))};
}
