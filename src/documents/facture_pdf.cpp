// The invoice of a room stay as a PDF document.
#include "documents/facture_pdf.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "documents/facture_mise_en_page.h"
#include "documents/logo_cache.h"
#include "documents/totaux_sejour.h"
#include "documents/tva_helper.h"
#include "models/config_hotel.h"
#include "models/folio.h"

#include <cmath>

using namespace Qt::StringLiterals;

using namespace Pdf;

namespace {

const QColor rouge(0xE74C3C);
const QColor vert(0x27AE60);
// Up to this many payments, the payments table goes over to the next page whole with its balance box.
constexpr qsizetype paiementsEnUnBloc = 12;

LogoCache &logos()
{
    static LogoCache cache;
    return cache;
}

} // namespace

QString FacturePdf::numero(int folioId)
{
    return u"%1"_s.arg(folioId, 6, 10, QChar(u'0'));
}

QString FacturePdf::labelMode(const QString &mode)
{
    static const std::pair<QLatin1StringView, const char *> labels[] = {
        {"especes"_L1, "Espèces"},
        {"carte"_L1, "Carte bancaire"},
        {"mobile_money"_L1, "Mobile Money"},
        {"virement"_L1, "Virement bancaire"},
        {"cheque"_L1, "Chèque"},
        {"credit"_L1, "Crédit"},
    };
    for (const auto &[code, label] : labels)
        if (mode == code)
            return QString::fromUtf8(label);
    return mode;
}

QCoro::Task<QByteArray> FacturePdf::generer(Folio folio, ConfigHotel config, QString userNomComplet,
                                            QString roleLabel, QPointer<QNetworkAccessManager> network)
{
    // The faces are read before the wait, so that a missing one fails at once, without a request.
    Fonts::require({Face::NunitoRegular, Face::NunitoBold, Face::NunitoSemiBold, Face::NunitoItalic});
    const QByteArray logo = co_await logos().logo(network, config.logoUrl);
    co_return document(folio, config, userNomComplet, roleLabel, logo, Clock::now().date());
}

QByteArray FacturePdf::document(const Folio &folio, const ConfigHotel &config, const QString &userNomComplet,
                                const QString &roleLabel, const QByteArray &logo, const QDate &aujourdhui)
{
    const FactureMiseEnPage page(config, logo);
    const TotauxSejour totaux = TotauxSejour::calculer(folio, config);
    const QString numero = FacturePdf::numero(folio.id);

    // One amount due for the whole sheet: the client panel, its balance and the balance box all count
    // from it, in whole currency units as they are printed, and the balance is the difference of the
    // printed figures, as the check-out asks it: 163 750 less payments printed 3 002 leaves 160 748.
    const double montantDu = totaux.montantDu();
    const double totalPaye = TvaHelper::entier(folio.totalPaye());
    const double reste = montantDu - totalPaye;

    Document document = page.document(u"Facture %1 - %2"_s.arg(numero, folio.client));
    document.add(_blocClient(page, folio, numero, aujourdhui, montantDu, totalPaye, reste))
        .add(gap(8))
        .add(keepWithNext(page.titreTableau()))
        .add(gap(8))
        .add(_tableauCharges(page, folio, config, totaux))
        .add(gap(8));
    // The signature never stands alone on a page: it goes with the payments and the balance box, or
    // with the totals when there is no payment, as one block that is not split. Payments too many for
    // one page break between their rows, the balance box and the signature staying together.
    Node dernier = totaux.bloc(page.devise(), page.a5());
    if (!folio.paiements.isEmpty()) {
        document.add(dernier).add(gap(10));
        QList<Node> paiements = _paiements(folio, page, totalPaye, reste);
        if (folio.paiements.size() <= paiementsEnUnBloc) {
            Column bloc;
            for (const Node &partie : std::as_const(paiements))
                bloc.add(partie);
            paiements = {Box(bloc)};
        }
        for (qsizetype i = 0; i + 1 < paiements.size(); ++i)
            document.add(paiements[i]);
        dernier = paiements.last();
    }
    if (const Node signature = page.signataire(userNomComplet, roleLabel))
        dernier = Box(Column({dernier, page.ecartSignature(), signature}));
    document.add(dernier).add(gap(10));
    return document.toPdf();
}

Node FacturePdf::_blocClient(const FactureMiseEnPage &page, const Folio &folio, const QString &numero,
                             const QDate &aujourdhui, double montantDu, double totalPaye, double reste)
{
    const Style normal = page.style(Face::NunitoRegular, 9, 7);
    const Style appuye = page.style(Face::NunitoSemiBold, 9, 7);
    const Node client = Column({Text({{u"DOIT : "_s, page.style(Face::NunitoSemiBold, 10, 7)},
                                      {folio.client, page.style(Face::NunitoBold, 14, 10)}}),
                                gap(page.taille(10, 6)),
                                Text({{u"Chambre : "_s, normal},
                                      {folio.chambreNumero + u" · "_s + folio.chambreType, appuye},
                                      {u"  —  "_s, normal},
                                      {u"%1 nuit(s)"_s.arg(folio.nbNuits()), appuye}}),
                                gap(page.taille(8, 5)),
                                Text({{u"Arrivée : "_s, normal},
                                      {Formatters::dateNum(folio.dateArrivee), appuye},
                                      {u"  —  Départ : "_s, normal},
                                      {Formatters::dateNum(folio.dateDepart), appuye}})});

    const bool regle = totalPaye > 0 && reste <= 0;
    const Node facture = page.panneauFacture(numero, aujourdhui, montantDu, totalPaye,
                                             regle ? u"Solde réglé"_s : u"Solde restant"_s, std::abs(reste));
    return page.bandeClient(client, facture, page.taille(100, 68));
}

Node FacturePdf::_tableauCharges(const FactureMiseEnPage &page, const Folio &folio, const ConfigHotel &config,
                                 const TotauxSejour &totaux)
{
    Table table = page.tableau({u"Type"_s, u"Description"_s, u"Qté"_s, u"Prix unit."_s, u"Montant"_s});
    if (folio.lignes.isEmpty()) {
        table.row({cell(u"Aucune charge enregistrée"_s, page.style(Face::NunitoRegular, 9, 7), Qt::AlignLeft,
                        QMarginsF(12, 12, 12, 12)),
                   {},
                   {},
                   {},
                   {}});
        return table;
    }

    // The tourist tax inside the night prices is shown apart, on a row of its own under each night.
    const bool tdtDansPrix = config.tdtIncluse && config.tdt > 0;
    // A hotel that charges tax shows its lines before tax; one that charges none shows the prices it
    // charges, as its totals do. The amounts are those the totals add up.
    for (qsizetype i = 0; i < folio.lignes.size(); ++i) {
        const FolioLigne &ligne = folio.lignes[i];
        double prix =
            totaux.rni ? TotauxSejour::horsTaxe(ligne.prixUnitaire, ligne, config) : ligne.prixUnitaire;
        double montant = totaux.montantsLignes[i];
        const bool nuit = ligne.type == u"nuitee";
        if (nuit && tdtDansPrix) {
            prix -= config.tdt;
            montant -= config.tdt * ligne.quantite;
        }
        table.row({page.cellule(ligne.typeLabel(), Face::NunitoRegular),
                   page.cellule(ligne.description, Face::NunitoRegular),
                   page.cellule(QString::number(ligne.quantite), Face::NunitoRegular, Qt::AlignHCenter),
                   page.cellule(page.montantExact(prix), Face::NunitoRegular, Qt::AlignRight),
                   page.cellule(page.montant(montant), Face::NunitoSemiBold, Qt::AlignRight)});
        if (nuit && tdtDansPrix)
            table.row({page.cellule(u"TDT"_s, Face::NunitoRegular),
                       page.cellule(u"Taxe de Développement Touristique"_s, Face::NunitoRegular),
                       page.cellule(QString::number(ligne.quantite), Face::NunitoRegular, Qt::AlignHCenter),
                       page.cellule(page.montantExact(config.tdt), Face::NunitoRegular, Qt::AlignRight),
                       page.cellule(page.montant(config.tdt * ligne.quantite), Face::NunitoSemiBold,
                                    Qt::AlignRight)});
    }
    return table;
}

QList<Node> FacturePdf::_paiements(const Folio &folio, const FactureMiseEnPage &page, double totalPaye,
                                   double reste)
{
    const QColor dark = FactureMiseEnPage::dark;
    const QMarginsF marge(page.taille(8, 5), page.taille(3.5, 2.5), page.taille(8, 5), page.taille(3.5, 2.5));
    auto cel = [&](const QString &texte, Face face, Qt::Alignment alignement = Qt::AlignLeft,
                   const QColor &couleur = FactureMiseEnPage::dark) {
        return cell(texte, {face, 9, couleur}, alignement, marge);
    };

    Table table({flex(), fixed(105), fixed(115)});
    table.lines(TableLines::grid(0.5, dark));
    table.header({cel(u"Mode de paiement"_s, Face::NunitoSemiBold),
                  cel(u"Référence"_s, Face::NunitoSemiBold, Qt::AlignHCenter),
                  cel(u"Montant"_s, Face::NunitoSemiBold, Qt::AlignRight)},
                 FactureMiseEnPage::greyLt);
    // The rows add up to "Total payé", which is rounded once: half-francs are apportioned, not each
    // rounded up.
    QList<double> exacts;
    for (const Paiement &paiement : folio.paiements)
        exacts.append(paiement.montant);
    const QList<double> montants = TvaHelper::repartir(exacts, totalPaye);
    for (qsizetype i = 0; i < folio.paiements.size(); ++i) {
        const Paiement &paiement = folio.paiements[i];
        table.row({cel(labelMode(paiement.mode), Face::NunitoRegular),
                   cel(paiement.reference.value_or(u"-"_s), Face::NunitoRegular, Qt::AlignHCenter),
                   cel(page.montant(montants[i]), Face::NunitoBold, Qt::AlignRight, vert)});
    }

    const bool du = reste > 0;
    const QColor couleur = du ? rouge : vert;
    const QString solde = du ? u"SOLDE RESTANT : "_s + page.montant(reste) : u"SOLDE - Paiement complet"_s;
    const Node boite = aligned(Box(Text(solde, {Face::NunitoBold, 11, couleur}).noWrap())
                                   .padding(page.taille(18, 12), page.taille(7, 4))
                                   .border(0.8, couleur)
                                   .radius(6)
                                   .fill(du ? QColor(0xFFF0ED) : QColor(0xE8F7F0)),
                               Qt::AlignRight);
    return {
        keepWithNext(Text(u"PAIEMENTS ENREGISTRÉS"_s, {Face::NunitoSemiBold, 9, FactureMiseEnPage::grey})),
        gap(page.taille(6, 4)), table, gap(page.taille(8, 5)), boite};
}
