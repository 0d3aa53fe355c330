// The invoice of one conference-room rental as a PDF document.
#include "documents/facture_salle_pdf.h"

#include "base/clock.h"
#include "documents/decimal.h"
#include "documents/facture_mise_en_page.h"
#include "documents/logo_cache.h"
#include "documents/totaux_sejour.h"
#include "documents/tva_helper.h"
#include "models/config_hotel.h"
#include "models/salle_conference.h"

#include <cmath>

using namespace Qt::StringLiterals;

using namespace Pdf;

namespace {
// An overpaid rental must not read as money still owed: the surplus is shown as settled, as on the
// stay invoice; a balance of 0 or more keeps "Solde restant".
QString libelleSolde(double solde)
{
    return solde < 0 ? u"Solde réglé"_s : u"Solde restant"_s;
}

// Separate from the stay invoice's: each invoice keeps the logo it fetched last.
LogoCache &logosSalle()
{
    static LogoCache cache;
    return cache;
}

QString dateHeure(const QDateTime &moment)
{
    return moment.toString(u"dd/MM/yyyy HH:mm"_s);
}

Node blocClient(const FactureMiseEnPage &page, const ReservationSalle &reservation)
{
    const Style normal = page.style(Face::NunitoRegular, 9, 7);
    const Style appuye = page.style(Face::NunitoSemiBold, 9, 7);
    const qreal ecart = page.taille(6, 4);
    Column client({Text({{u"DOIT : "_s, page.style(Face::NunitoSemiBold, 10, 7)},
                         {reservation.clientNom, page.style(Face::NunitoBold, 14, 10)}}),
                   gap(page.taille(10, 6))});
    const QString telephone = reservation.clientTelephone.value_or(QString());
    if (!telephone.isEmpty())
        client.add(Text({{u"Tel : "_s, normal}, {telephone, appuye}})).add(gap(ecart));
    client
        .add(Text({{u"Salle : "_s, normal},
                   {reservation.salleNom + u"  ("_s +
                        FactureSallePdf::labelTypeLocation(reservation.typeLocation) + u')',
                    appuye}}))
        .add(gap(ecart))
        .add(Text({{u"Période : "_s, normal},
                   {dateHeure(reservation.debut), appuye},
                   {u" au "_s, normal},
                   {dateHeure(reservation.fin), appuye}}));
    return client;
}

Node tableauDetail(const FactureMiseEnPage &page, const ReservationSalle &reservation, double ht)
{
    const QString type = FactureSallePdf::labelTypeLocation(reservation.typeLocation);
    const QString description = u"%1 - %2 (%3 au %4, %5)"_s.arg(
        reservation.salleNom, type, dateHeure(reservation.debut), dateHeure(reservation.fin),
        FactureSallePdf::duree(reservation.debut, reservation.fin));

    Table table = page.tableau({u"Type"_s, u"Description"_s, u"Qté"_s, u"Prix unit."_s, u"Montant HT"_s});
    table.cellAlignment(Qt::AlignVCenter);
    table.row({page.cellule(u"Location"_s, Face::NunitoRegular),
               page.cellule(description, Face::NunitoRegular),
               page.cellule(u"1"_s, Face::NunitoRegular, Qt::AlignHCenter),
               page.cellule(page.montant(ht), Face::NunitoRegular, Qt::AlignRight),
               page.cellule(page.montant(ht), Face::NunitoSemiBold, Qt::AlignRight)});
    return table;
}

QList<LigneTotal> lignesTotaux(const FactureMiseEnPage &page, const FactureSallePdf::Montants &montants)
{
    if (montants.taux <= 0)
        return {{u"TOTAL"_s, page.montant(montants.ttc()), LigneTotal::Style::EnEvidence}};
    return {{u"TOTAL HT"_s, page.montant(montants.ht)},
            {TotauxSejour::labelTva(montants.taux), page.montant(montants.tva)},
            {u"TOTAL TTC"_s, page.montant(montants.ttc()), LigneTotal::Style::Grand}};
}

} // namespace

FactureSallePdf::Montants FactureSallePdf::calculer(double tarif, const ConfigHotel &config)
{
    Montants m;
    m.taux = config.regimeFiscal == u"RNI" ? config.tvaAutres : 0.0;
    const Decimal prix = Decimal::depuis(tarif);
    const Decimal taux = Decimal::depuis(m.taux);
    const Decimal cent = Decimal::entier(100);
    // Whole figures that add up: a tariff with tax keeps its price, its base rounded once and the tax
    // the rest; a tariff before tax is taxed on its printed base, rounded once.
    if (m.taux > 0 && config.sallesPrixTtc) {
        m.ht = double((prix * cent / (taux + cent)).arrondi());
        m.tva = double(prix.arrondi()) - m.ht;
    } else {
        m.ht = double(prix.arrondi());
        m.tva = m.taux > 0 ? double((Decimal::entier(prix.arrondi()) * taux / cent).arrondi()) : 0.0;
    }
    return m;
}

QString FactureSallePdf::numero(int reservationId)
{
    return u"SALLE-%1"_s.arg(reservationId, 5, 10, QChar(u'0'));
}

QString FactureSallePdf::labelTypeLocation(const QString &typeLocation)
{
    if (typeLocation == u"demi_journee")
        return u"Demi-journée"_s;
    if (typeLocation == u"journee")
        return u"Journée"_s;
    return u"À l'heure"_s;
}

QString FactureSallePdf::duree(const QDateTime &debut, const QDateTime &fin)
{
    const qint64 minutes = debut.secsTo(fin) / 60; // fractions of a minute dropped
    if (minutes < 60)
        return u"%1 min"_s.arg(minutes);
    if (minutes % 60 == 0)
        return u"%1 h"_s.arg(minutes / 60);
    // Tenths of an hour, a half taken away from zero: 75 minutes are 1.3 h.
    const double dixiemes = std::round(minutes * 10 / 60.0);
    return u"%1 h"_s.arg(QString::number(dixiemes / 10, 'f', 1));
}

QCoro::Task<QByteArray> FactureSallePdf::generer(ReservationSalle reservation, ConfigHotel config,
                                                 QString userNomComplet, QString roleLabel,
                                                 double montantPaye, QPointer<QNetworkAccessManager> network)
{
    // The faces are read before the wait, so that a missing one fails at once, without a request.
    Fonts::require({Face::NunitoRegular, Face::NunitoBold, Face::NunitoSemiBold, Face::NunitoItalic});
    const QByteArray logo = co_await logosSalle().logo(network, config.logoUrl);
    co_return document(reservation, config, userNomComplet, roleLabel, montantPaye, logo,
                       Clock::now().date());
}

QByteArray FactureSallePdf::document(const ReservationSalle &reservation, const ConfigHotel &config,
                                     const QString &userNomComplet, const QString &roleLabel,
                                     double montantPaye, const QByteArray &logo, const QDate &aujourdhui)
{
    const FactureMiseEnPage page(config, logo);
    const Montants montants = calculer(reservation.tarif, config);
    const QString numero = FactureSallePdf::numero(reservation.id);
    // The balance of the amounts as printed, so that the panel adds up.
    const double paye = TvaHelper::entier(montantPaye);
    const double solde = montants.ttc() - paye;

    Document document = page.document(u"Facture %1 - %2"_s.arg(numero, reservation.clientNom));
    document
        .add(page.bandeClient(blocClient(page, reservation),
                              page.panneauFacture(numero, aujourdhui, montants.ttc(), paye,
                                                  libelleSolde(solde), std::abs(solde)),
                              page.taille(118, 82)))
        .add(gap(8))
        .add(page.titreTableau())
        .add(gap(8))
        .add(tableauDetail(page, reservation, montants.ht))
        .add(gap(8))
        .add(TotauxSejour::blocDe(lignesTotaux(page, montants), page.a5()));
    if (const Node signature = page.signataire(userNomComplet, roleLabel))
        document.add(page.ecartSignature()).add(signature);
    document.add(gap(10));
    return document.toPdf();
}
