// A stay's tax figures and the stay invoice's totals block.
#include "documents/totaux_sejour.h"

#include "base/formatters.h"
#include "documents/decimal.h"
#include "documents/pdf_formats.h"
#include "documents/tva_helper.h"
#include "models/config_hotel.h"
#include "models/folio.h"

#include <QMap>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Display rank of a taxed group: the accommodation rate first, the other-services rate last, any
// other rate between them.
int rang(double taux, const ConfigHotel &config)
{
    if (TotauxSejour::proche(taux, config.tvaHebergement))
        return 0;
    if (TotauxSejour::proche(taux, config.tvaAutres))
        return 2;
    return 1;
}

// The lines of one rate (or of no rate) as the invoice prints them: each line's exact amount before tax,
// and the group's exact amounts before tax and with tax. Amounts that include tax are summed before they
// are divided, so that a price with tax is cut once.
struct LignesGroupe
{
    QList<qsizetype> places;
    QList<Decimal> exacts; // each line before tax
    Decimal chargesTtc;    // the charges of lines priced with tax
    Decimal chargesHt;     // the charges of lines priced before tax
    bool prixTtc = false;  // at least one line priced with tax

    void ajouter(qsizetype place, const FolioLigne &ligne, double taux, bool ttc)
    {
        const Decimal montant = Decimal::depuis(ligne.montant);
        places.append(place);
        exacts.append(ttc ? montant * Decimal::entier(100) / (Decimal::depuis(taux) + Decimal::entier(100))
                          : montant);
        (ttc ? chargesTtc : chargesHt) += montant;
        prixTtc = prixTtc || ttc;
    }
    Decimal ht(double taux) const
    {
        return chargesTtc * Decimal::entier(100) / (Decimal::depuis(taux) + Decimal::entier(100)) + chargesHt;
    }
    Decimal ttc(double taux) const
    {
        return chargesTtc + chargesHt + chargesHt * Decimal::depuis(taux) / Decimal::entier(100);
    }
};

} // namespace

double TotauxSejour::tauxLigne(const FolioLigne &ligne, const ConfigHotel &config)
{
    if (ligne.tauxTva > 0)
        return ligne.tauxTva;
    static const QStringList hebergement{u"nuitee"_s, u"restaurant"_s, u"bar"_s, u"room_service"_s};
    return hebergement.contains(ligne.type) ? config.tvaHebergement : config.tvaAutres;
}

bool TotauxSejour::isTtcLigne(const QString &type, const ConfigHotel &config)
{
    if (type == "nuitee"_L1)
        return config.chambresPrixTtc;
    if (type == "salle_conference"_L1)
        return config.sallesPrixTtc;
    return config.servicesPrixTtc;
}

double TotauxSejour::horsTaxe(double montant, const FolioLigne &ligne, const ConfigHotel &config)
{
    const double taux = tauxLigne(ligne, config);
    if (isTtcLigne(ligne.type, config) && taux > 0)
        return montant * 100 / (taux + 100);
    return montant;
}

bool TotauxSejour::proche(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

QString TotauxSejour::labelTva(double taux)
{
    return u"TVA ("_s + Arrondi::libelleTaux(taux) + u")"_s;
}

QString TotauxSejour::labelGroupe(double taux, const ConfigHotel &config)
{
    if (config.tvaHebergement > 0 && proche(taux, config.tvaHebergement))
        return u"TOTAL HTVA Hébergement & Restauration"_s;
    if (config.tvaAutres > 0 && proche(taux, config.tvaAutres))
        return u"TOTAL HTVA Autres services"_s;
    return u"TOTAL HTVA ("_s + Arrondi::libelleTaux(taux) + u")"_s;
}

TotauxSejour TotauxSejour::calculer(const Folio &folio, const ConfigHotel &config)
{
    TotauxSejour t;
    t.rni = config.regimeFiscal == "RNI"_L1;
    t.nbNuits = folio.nbNuits();
    t.tdt = config.tdt;
    t.tdtIncluse = config.tdtIncluse;
    // A departure before the arrival counts negative nights: no tax, rather than a deduction.
    t.tdtTotal = config.tdt > 0 && t.nbNuits > 0 ? config.tdt * t.nbNuits : 0.0;
    t.totalCharges = folio.totalCharges();
    t.montantsLignes.resize(folio.lignes.size());
    const Decimal tdtAPayer = Decimal::depuis(t.avecTdt() && !t.tdtIncluse ? t.tdtTotal : 0.0);

    // Each row of a group gets a whole amount, the rows adding up to the group's printed amount.
    const auto repartir = [&t](const LignesGroupe &lignes, qint64 total) {
        const QList<qint64> parts = Arrondi::repartir(lignes.exacts, total);
        for (qsizetype i = 0; i < parts.size(); ++i)
            t.montantsLignes[lignes.places[i]] = double(parts[i]);
    };

    LignesGroupe sansTaux;
    QMap<double, LignesGroupe> parTaux; // keyed by the exact rate
    for (qsizetype i = 0; i < folio.lignes.size(); ++i) {
        const FolioLigne &ligne = folio.lignes[i];
        const double taux = t.rni ? tauxLigne(ligne, config) : 0.0;
        if (taux > 0)
            parTaux[taux].ajouter(i, ligne, taux, isTtcLigne(ligne.type, config));
        else
            sansTaux.ajouter(i, ligne, 0.0, false);
    }

    // What was charged with tax (the lines at no rate and the groups priced with tax) is one total,
    // rounded once and apportioned to those groups; a group's amount before tax is its exact amount
    // rounded once, and its tax the rest, so that base + tax is what the group charged to the franc. A
    // group priced before tax is taxed on its printed base, rounded once, and adds that to the total.
    QList<Decimal> charges{sansTaux.ttc(0.0)};
    QList<double> taux;
    for (auto it = parTaux.cbegin(); it != parTaux.cend(); ++it)
        if (it.value().prixTtc) {
            charges.append(it.value().ttc(it.key()));
            taux.append(it.key());
        }
    const Decimal exactCharge = Arrondi::somme(charges);
    const QList<qint64> ttcParts = Arrondi::repartir(charges);
    qint64 horsCharges = 0; // the groups priced before tax, with their tax

    repartir(sansTaux, ttcParts.first());
    qint64 totalHt = ttcParts.first();
    qint64 totalTva = 0;
    for (auto it = parTaux.cbegin(); it != parTaux.cend(); ++it) {
        const LignesGroupe &groupe = it.value();
        const qint64 ht = groupe.ht(it.key()).arrondi();
        qint64 tva = 0;
        if (groupe.prixTtc) {
            tva = ttcParts[taux.indexOf(it.key()) + 1] - ht;
        } else {
            tva = (Decimal::entier(ht) * Decimal::depuis(it.key()) / Decimal::entier(100)).arrondi();
            horsCharges += ht + tva;
        }
        t.groupes.append(GroupeTva{it.key(), double(ht), double(tva), labelGroupe(it.key(), config)});
        repartir(groupe, ht);
        totalHt += ht;
        totalTva += tva;
    }
    t.totalHt = double(totalHt);
    t.totalTva = double(totalTva);
    t.aPayer = double((exactCharge + tdtAPayer).arrondi() + horsCharges);
    // The tax printed above "TOTAL À PAYER" is what separates it from "TOTAL TTC".
    t.tdtImprime = tdtAPayer == Decimal() ? TvaHelper::entier(t.tdtTotal) : t.aPayer - t.totalTtc();
    // An explicit key, so that the order is a strict weak ordering: two rates both close to the same
    // configured rate go from the highest, as all other rates do.
    std::sort(t.groupes.begin(), t.groupes.end(), [&config](const GroupeTva &a, const GroupeTva &b) {
        const int ra = rang(a.taux, config), rb = rang(b.taux, config);
        return ra != rb ? ra < rb : a.taux > b.taux;
    });
    return t;
}

QList<LigneTotal> TotauxSejour::lignes(const QString &devise) const
{
    using Style = LigneTotal::Style;
    QList<LigneTotal> rows;
    const bool tdtAPayer = avecTdt() && !tdtIncluse;
    if (tdtAPayer)
        rows.append({u"TDT ("_s + Pdf::montantExact(tdt, QString()) + u" × "_s + QString::number(nbNuits) +
                         u" nuit(s))"_s,
                     Pdf::montant(tdtImprime, devise)});
    if (avecTva()) {
        if (groupes.size() == 1) {
            rows.append({groupes.first().libelle, Pdf::montant(totalHt, devise)});
            rows.append({labelTva(groupes.first().taux), Pdf::montant(totalTva, devise)});
        } else {
            for (int i = 0; i < groupes.size(); ++i) {
                rows.append({groupes[i].libelle, Pdf::montant(groupes[i].montantHt, devise)});
                rows.append({labelTva(groupes[i].taux), Pdf::montant(groupes[i].tva, devise)});
            }
            rows.append({u"TOTAL HTVA"_s, Pdf::montant(totalHt, devise), Style::Simple, true});
            rows.append({u"TOTAL TVA"_s, Pdf::montant(totalTva, devise)});
        }
    }
    const bool sansTaxe = !avecTva() && !avecTdt();
    rows.append(
        {u"TOTAL TTC"_s, Pdf::montant(totalTtc(), devise), sansTaxe ? Style::EnEvidence : Style::Grand});
    if (tdtAPayer)
        rows.append({u"TOTAL À PAYER"_s, Pdf::montant(montantDu(), devise), Style::EnEvidence});
    if (sansTaxe)
        rows.append({u"TOTAL"_s, Pdf::montant(totalCharges, devise), Style::EnEvidence});
    return rows;
}

Pdf::Node TotauxSejour::bloc(const QString &devise, bool a5) const
{
    return blocDe(lignes(devise), a5);
}

Pdf::Node TotauxSejour::blocDe(const QList<LigneTotal> &lignes, bool a5)
{
    using namespace Pdf;
    const QColor dark(0x1A2332);
    const QColor primary(0x1A6EA8);
    const qreal marge = a5 ? 8 : 12;
    const qreal ecart = a5 ? 8 : 40;
    // Each row stays on one line: a label longer than the usual width ("TOTAL HTVA Hébergement &
    // Restauration") widens the block rather than folding.
    qreal largeur = a5 ? 200 : 280;
    Column column;
    for (const LigneTotal &ligne : lignes) {
        if (ligne.ecartAvant)
            column.add(gap(a5 ? 2 : 4));
        const bool simple = ligne.style == LigneTotal::Style::Simple;
        const bool evidence = ligne.style == LigneTotal::Style::EnEvidence;
        const Face face = simple ? Face::NunitoRegular : Face::NunitoBold;
        const QColor texte = evidence ? QColor(Qt::white) : dark;
        const qreal tailleLibelle = simple ? (a5 ? 7 : 9) : (a5 ? 8 : 11);
        const qreal tailleMontant = simple ? (a5 ? 8 : 10) : (a5 ? 9 : 12);
        const Node libelle = Text(ligne.libelle, {face, tailleLibelle, texte});
        const Node montant = Text(ligne.montant, {face, tailleMontant, texte}).noWrap();
        largeur = std::max(largeur, std::ceil(libelle->measure(unbounded).width() + ecart +
                                              montant->measure(unbounded).width() + 2 * marge));
        column.add(Box(Row({expanded(libelle), hgap(ecart), montant}).cross(Cross::Centre))
                       .padding(marge, a5 ? 2 : 3)
                       .fill(evidence ? primary : QColor(Qt::white)));
    }
    return aligned(Box(column).width(largeur), Qt::AlignRight);
}
