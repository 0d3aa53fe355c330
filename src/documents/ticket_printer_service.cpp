// Thermal tickets: the settings cache, the print dispatch over the three transports, the printer lists
// and the text forms shared by every ticket.
#include "documents/ticket_printer_service.h"

#include "base/clock.h"
#include "documents/escpos_builder.h"
#include "documents/ticket_pdf.h"
#include "services/bluetooth_ticket_transport.h"
#include "services/qt_bluetooth_link.h"
#include "documents/qt_system_printers.h"
#include "documents/system_printer_transport.h"
#include "services/tcp_ticket_transport.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// A discovery finds the paired devices in range within a few seconds.
constexpr std::chrono::milliseconds delaiRechercheBluetooth{12000};

TicketPrinterService::Transports &transports()
{
    static TicketPrinterService::Transports current;
    if (!current.wifi)
        current.wifi = std::make_shared<TcpTicketTransport>();
    if (!current.bluetooth)
        current.bluetooth = std::make_shared<BluetoothTicketTransport>();
    if (!current.usb)
        current.usb = std::make_shared<SystemPrinterTransport>();
    return current;
}

// Holds the transport while it sends, whatever replaces it meanwhile.
QCoro::Task<std::optional<QString>> envoyerPar(std::shared_ptr<TicketTransport> transport, QByteArray ticket,
                                               TicketPrinterConfig config)
{
    const std::optional<QString> resultat = co_await transport->envoyer(ticket, config);
    co_return resultat;
}

// Half away from zero, as the tax is rounded once.
double arrondi(double montant)
{
    return std::round(montant);
}

// Toward zero. A sum of binary fractions can fall a hair short of a whole number (0.1 × 3 × 10 is
// 2.9999999999999996): such a value counts as that whole number; any real fraction is dropped.
double tronque(double montant)
{
    return std::trunc(montant + std::copysign(1e-9 * std::max(1.0, std::abs(montant)), montant));
}

// The text of a disabled printer, before anything is built.
const QString impressionDesactivee = QStringLiteral("Impression ticket désactivée");

// The moment the ticket is built: "dd/MM/yyyy  HH:mm".
QString dateHeure()
{
    const QDateTime maintenant = Clock::now();
    return maintenant.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") +
           TicketPrinterService::_fmtHeure(maintenant);
}

// The tickets' regime test: "RNI" once trimmed, in any case.
bool regimeRni(const std::optional<ConfigHotel> &configHotel)
{
    return configHotel && configHotel->regimeFiscal.trimmed().toUpper() == u"RNI";
}

// The amounts a ticket prints for a total and its taxes, whole and adding up: each tax rounded once
// (halves away from zero), the total truncated, the amount before tax their difference. Truncating
// each amount apart would print parts that miss their total by one.
struct Ventilation
{
    double ht = 0.0;
    QList<TvaTaux> taxes;
    double ttc = 0.0;
};

Ventilation ventiler(double ttc, QList<TvaTaux> taxes)
{
    Ventilation ventilation;
    ventilation.ttc = tronque(ttc);
    double totalTaxes = 0;
    for (TvaTaux &taxe : taxes) {
        taxe.montant = arrondi(taxe.montant);
        totalTaxes += taxe.montant;
    }
    ventilation.taxes = std::move(taxes);
    ventilation.ht = ventilation.ttc - totalTaxes;
    return ventilation;
}

QString avecDevise(double montant, const QString &devise)
{
    return TicketPrinterService::_fmt(montant) + u' ' + devise;
}

const EscPos::Style centre{EscPos::Align::Centre};
const EscPos::Style centreGras{EscPos::Align::Centre, true};
const EscPos::Style total{EscPos::Align::Centre, true, 1, 2};

// Name, phone and address at the head of every thermal ticket, after the printer's reset.
void enteteEscPos(EscPosBuilder &builder, const QString &nom, const QString &telephone,
                  const QString &adresse)
{
    builder.reset().codeTable1252();
    builder.line(TicketPrinterService::_ascii(nom), {EscPos::Align::Centre, true, 2, 2});
    if (!telephone.isEmpty())
        builder.line(TicketPrinterService::_ascii(telephone), centre);
    if (!adresse.isEmpty())
        builder.line(TicketPrinterService::_ascii(adresse), centre);
}

void entetePdf(TicketPdf &pdf, const QString &nom, const QString &telephone, const QString &adresse)
{
    pdf.ligne(nom, 11, true);
    if (!telephone.isEmpty())
        pdf.ligne(telephone, 8);
    if (!adresse.isEmpty())
        pdf.ligne(adresse, 8);
}

// The footer, the feed that brings the last line past the cutter, and the cut.
void piedEscPos(EscPosBuilder &builder, const TicketPrinterConfig &config)
{
    if (!config.piedTicket.isEmpty()) {
        builder.feed(1);
        builder.line(TicketPrinterService::_ascii(config.piedTicket), centre);
    }
    builder.feed(3);
    if (config.coupure)
        builder.cut();
}

void piedPdf(TicketPdf &pdf, const QString &pied)
{
    pdf.separateur();
    if (!pied.isEmpty())
        pdf.espace(4).ligne(pied, 8);
    pdf.espace(12);
}

} // namespace

TicketPrinterConfig TicketPrinterService::config()
{
    if (!configCache)
        configCache = TicketPrinterConfig::charger();
    return *configCache;
}

void TicketPrinterService::setTransportsForTests(Transports replacement)
{
    transports() = std::move(replacement);
}

QCoro::Task<QList<ImprimanteSysteme>> TicketPrinterService::listerImprimantesUsb()
{
    QList<ImprimanteSysteme> imprimantes;
    try {
        imprimantes = QtSystemPrinters().imprimantes();
    } catch (const std::exception &) {
        imprimantes.clear();
    }
    co_return imprimantes;
}

QCoro::Task<QList<AppareilBluetooth>> TicketPrinterService::scannerBluetooth()
{
    return QtBluetoothLink::appareilsAppaires(Clock::scaled(delaiRechercheBluetooth));
}

QCoro::Task<std::optional<QString>> TicketPrinterService::_imprimer(TicketPrinterConfig config,
                                                                    Generateur escPos, Generateur pdf)
{
    if (!config.actif)
        co_return impressionDesactivee;
    // Locals rather than temporaries around co_await: g++ 12 may destroy such temporaries twice.
    std::optional<QString> resultat;
    try {
        if (config.typeConnexion == u"wifi") {
            const QByteArray octets = escPos();
            resultat = co_await _envoyerWifi(octets, config);
        } else if (config.typeConnexion == u"bluetooth") {
            const QByteArray octets = escPos();
            resultat = co_await _envoyerBluetooth(octets, config);
        } else if (config.typeConnexion == u"usb") {
            const QByteArray document = pdf();
            resultat = co_await _envoyerUsb(document, config);
        } else {
            resultat = QStringLiteral("Type de connexion inconnu");
        }
    } catch (const std::exception &e) {
        resultat = QStringLiteral("Erreur impression : ") + QString::fromUtf8(e.what());
    }
    co_return resultat;
}

QCoro::Task<std::optional<QString>> TicketPrinterService::_envoyerWifi(QByteArray octets,
                                                                       TicketPrinterConfig config)
{
    return envoyerPar(transports().wifi, std::move(octets), std::move(config));
}

QCoro::Task<std::optional<QString>> TicketPrinterService::_envoyerBluetooth(QByteArray octets,
                                                                            TicketPrinterConfig config)
{
    return envoyerPar(transports().bluetooth, std::move(octets), std::move(config));
}

QCoro::Task<std::optional<QString>> TicketPrinterService::_envoyerUsb(QByteArray pdf,
                                                                      TicketPrinterConfig config)
{
    return envoyerPar(transports().usb, std::move(pdf), std::move(config));
}

QString TicketPrinterService::_ascii(const QString &texte)
{
    static const QHash<QChar, QChar> pliage = [] {
        QHash<QChar, QChar> table;
        const auto plier = [&table](QStringView lettres, char16_t simple) {
            for (const QChar lettre : lettres)
                table.insert(lettre, QChar(simple));
        };
        plier(u"éèêë", u'e');
        plier(u"àâä", u'a');
        plier(u"îï", u'i');
        plier(u"ôö", u'o');
        plier(u"ùûü", u'u');
        plier(u"ç", u'c');
        plier(u"ÉÈÊ", u'E');
        plier(u"ÀÂ", u'A');
        plier(u"Î", u'I');
        plier(u"Ô", u'O');
        plier(u"Ù", u'U');
        plier(u"Ç", u'C');
        return table;
    }();
    QString plie = texte;
    for (QChar &c : plie)
        c = pliage.value(c, c);
    return plie;
}

QString TicketPrinterService::_fmt(double montant)
{
    if (!std::isfinite(montant))
        return QStringLiteral("0");
    const double entier = tronque(montant);
    const QString chiffres = QString::number(std::abs(entier), 'f', 0);
    QString groupe;
    for (qsizetype i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0)
            groupe += u' ';
        groupe += chiffres[i];
    }
    return entier < 0 ? u'-' + groupe : groupe;
}

QString TicketPrinterService::_fmtHeure(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("HH:mm"));
}

QList<TvaTaux> TicketPrinterService::_trierTva(QList<TvaTaux> parTaux)
{
    std::stable_sort(parTaux.begin(), parTaux.end(),
                     [](const TvaTaux &a, const TvaTaux &b) { return a.taux < b.taux; });
    return parTaux;
}

QString TicketPrinterService::_labelTva(double taux)
{
    return QStringLiteral("TVA %1%").arg(QString::number(arrondi(taux), 'f', 0));
}

// ---------------------------------------------------------------------------------------------------
// Restaurant

double TicketPrinterService::_montantHtLigne(const CommandeLigne &ligne,
                                             const std::optional<ConfigHotel> &configHotel)
{
    const double brut = ligne.prixUnitaire * ligne.quantite;
    // A hotel outside the tax regime charges no tax: its rows show what the guest pays.
    if (!regimeRni(configHotel) || !configHotel->servicesPrixTtc || !(configHotel->tvaHebergement > 0))
        return brut;
    const double taux = configHotel->tvaHebergement;
    return brut - brut * taux / (taux + 100);
}

namespace {

// The totals block of a restaurant ticket: the tax detail of a bill, or the plain total with, on a
// kitchen ticket of a hotel that prices before tax, the mention that tax will be added.
struct TotauxBon
{
    std::optional<Ventilation> detail;
    double total = 0.0;
    bool mention = false;

    explicit TotauxBon(const TicketPrinterService::BonRestaurant &bon)
    {
        if (bon.configHotel && !bon.mentionTvaRni) {
            const TvaResultat resultat = TvaHelper::calculerMultiTaux(bon.lignes, *bon.configHotel);
            if (!resultat.parTaux.isEmpty())
                detail = ventiler(resultat.totalTtc, resultat.parTaux);
        }
        for (const CommandeLigne &ligne : bon.lignes)
            total += ligne.prixUnitaire * ligne.quantite;
        mention = bon.mentionTvaRni && bon.configHotel && !bon.configHotel->servicesPrixTtc &&
                  regimeRni(bon.configHotel);
    }
};

const QString mentionPrixHt = QStringLiteral("* Prix HT - Addition soumise a la TVA");

} // namespace

QByteArray TicketPrinterService::genererBon(const BonRestaurant &bon)
{
    using EscPos::Align;
    const TicketPrinterConfig reglages = config();
    EscPosBuilder builder(reglages.caracteresParLigne());
    enteteEscPos(builder, bon.hotelNom, bon.telephone, bon.adresse);
    builder.line(QStringLiteral("Restaurant"), centre);
    builder.rule();
    builder.line(QStringLiteral("Table ") + bon.tableNumero + QStringLiteral("  |  ") + dateHeure(), centre);
    builder.line(QStringLiteral("Serveur : ") + _ascii(bon.serveurNom), centre);
    if (bon.chambreNumero && !bon.chambreNumero->isEmpty()) {
        if (bon.clientNom && !bon.clientNom->isEmpty())
            builder.line(QStringLiteral("Ch.") + *bon.chambreNumero + QStringLiteral(" - ") +
                             _ascii(*bon.clientNom),
                         centre);
        else
            builder.line(QStringLiteral("Chambre ") + *bon.chambreNumero, centre);
    }
    builder.rule();
    const int gauche = reglages.papier58() ? 7 : 8;
    for (const CommandeLigne &ligne : bon.lignes)
        builder.row(
            {{QStringLiteral("x%1 ").arg(ligne.quantite) + _ascii(ligne.articleNom), gauche, Align::Left},
             {avecDevise(_montantHtLigne(ligne, bon.configHotel), bon.devise), 12 - gauche, Align::Right}});
    builder.rule();

    const TotauxBon totaux(bon);
    if (totaux.detail) {
        builder.row({{QStringLiteral("Sous-total HT"), 6, Align::Left},
                     {avecDevise(totaux.detail->ht, bon.devise), 6, Align::Right}});
        for (const TvaTaux &taxe : _trierTva(totaux.detail->taxes))
            builder.row({{_ascii(_labelTva(taxe.taux)), 6, Align::Left},
                         {avecDevise(taxe.montant, bon.devise), 6, Align::Right}});
        builder.rule();
        builder.line(QStringLiteral("TOTAL TTC : ") + avecDevise(totaux.detail->ttc, bon.devise), total);
    } else {
        builder.line(QStringLiteral("TOTAL : ") + avecDevise(totaux.total, bon.devise), total);
        if (totaux.mention)
            builder.line(mentionPrixHt, centre);
    }
    builder.rule();
    piedEscPos(builder, reglages);
    return builder.bytes();
}

QByteArray TicketPrinterService::genererBonPdf(const BonRestaurant &bon, const QString &formatPapier,
                                               const QString &pied)
{
    TicketPdf pdf(formatPapier == u"58" ? 58 : 80);
    entetePdf(pdf, bon.hotelNom, bon.telephone, bon.adresse);
    pdf.ligne(QStringLiteral("Restaurant"), 9);
    pdf.separateur();
    pdf.ligne(QStringLiteral("Table ") + bon.tableNumero + QStringLiteral("  |  ") + dateHeure(), 8);
    pdf.ligne(QStringLiteral("Serveur : ") + bon.serveurNom, 8);
    if (bon.chambreNumero && !bon.chambreNumero->isEmpty()) {
        QString chambre = QStringLiteral("Chambre ") + *bon.chambreNumero;
        if (bon.clientNom && !bon.clientNom->isEmpty())
            chambre += QStringLiteral(" - ") + *bon.clientNom;
        pdf.ligne(chambre, 8);
    }
    pdf.separateur();
    for (const CommandeLigne &ligne : bon.lignes)
        pdf.colonnes(QStringLiteral("x%1  ").arg(ligne.quantite) + ligne.articleNom,
                     avecDevise(_montantHtLigne(ligne, bon.configHotel), bon.devise), 8);
    pdf.separateur();

    const TotauxBon totaux(bon);
    if (totaux.detail) {
        pdf.colonnes(QStringLiteral("Sous-total HT"), avecDevise(totaux.detail->ht, bon.devise), 8);
        for (const TvaTaux &taxe : _trierTva(totaux.detail->taxes))
            pdf.colonnes(_labelTva(taxe.taux), avecDevise(taxe.montant, bon.devise), 8);
        pdf.separateur();
        pdf.ligne(QStringLiteral("TOTAL TTC : ") + avecDevise(totaux.detail->ttc, bon.devise), 10, true);
    } else {
        pdf.ligne(QStringLiteral("TOTAL : ") + avecDevise(totaux.total, bon.devise), 10, true);
        if (totaux.mention)
            pdf.ligne(mentionPrixHt, 7);
    }
    piedPdf(pdf, pied);
    return pdf.toPdf();
}

QCoro::Task<std::optional<QString>> TicketPrinterService::imprimer(QString hotelNom,
                                                                   QList<CommandeLigne> lignes,
                                                                   QString serveurNom, QString tableNumero,
                                                                   OptionsBon options)
{
    const TicketPrinterConfig reglages = config();
    const BonRestaurant bon{
        .chambreNumero = options.chambreNumero,
        .clientNom = options.clientNom,
        .configHotel = options.configHotel,
        .devise = options.devise.isEmpty() ? reglages.deviseTicket : options.devise,
        .adresse = reglages.adresseHotel,
        .hotelNom = hotelNom.isEmpty() ? reglages.nomHotel : hotelNom,
        .telephone = options.hotelTelephone.isEmpty() ? reglages.telephoneHotel : options.hotelTelephone,
        .lignes = lignes,
        .mentionTvaRni = options.mentionTvaRni,
        .serveurNom = serveurNom,
        .tableNumero = tableNumero,
    };
    return _imprimer(
        reglages, [bon] { return genererBon(bon); },
        [bon, reglages] { return genererBonPdf(bon, reglages.formatPapier, reglages.piedTicket); });
}

QByteArray TicketPrinterService::apercuPdf(std::optional<QString> chambreNumero,
                                           std::optional<QString> clientNom,
                                           std::optional<ConfigHotel> configHotel, QString hotelNom,
                                           QList<CommandeLigne> lignes, bool mentionTvaRni,
                                           QString serveurNom, QString tableNumero)
{
    const TicketPrinterConfig reglages = config();
    const BonRestaurant bon{
        .chambreNumero = chambreNumero,
        .clientNom = clientNom,
        .configHotel = configHotel,
        .devise = reglages.deviseTicket,
        .adresse = reglages.adresseHotel,
        .hotelNom = hotelNom.isEmpty() ? reglages.nomHotel : hotelNom,
        .telephone = reglages.telephoneHotel,
        .lignes = lignes,
        .mentionTvaRni = mentionTvaRni,
        .serveurNom = serveurNom,
        .tableNumero = tableNumero,
    };
    return genererBonPdf(bon, reglages.formatPapier, reglages.piedTicket);
}

QCoro::Task<std::optional<QString>> TicketPrinterService::testerImpression(QString hotelNom, QString devise)
{
    const auto ligne = [](int id, const char16_t *nom, const char16_t *categorie, int quantite, double prix) {
        return CommandeLigne{.id = id,
                             .articleId = id,
                             .articleNom = QString::fromUtf16(nom),
                             .categorie = QString::fromUtf16(categorie),
                             .quantite = quantite,
                             .prixUnitaire = prix,
                             .statut = QStringLiteral("en_attente"),
                             .valide = false};
    };
    const QList<CommandeLigne> lignes{ligne(1, u"Fanta 33cl", u"boisson", 2, 1000),
                                      ligne(2, u"Poulet braise", u"plat", 1, 3500),
                                      ligne(3, u"Cafe", u"boisson", 1, 500)};
    return imprimer(hotelNom, lignes, QStringLiteral("Système"), QStringLiteral("TEST"), {.devise = devise});
}

// ---------------------------------------------------------------------------------------------------
// Pool and game room

namespace {

QString libelleTypeVisiteur(const QString &type)
{
    if (type == u"resident")
        return QStringLiteral("Résident");
    if (type == u"externe")
        return QStringLiteral("Externe");
    return QStringLiteral("Groupe");
}

QString libelleMode(const QString &mode)
{
    static const QHash<QString, QString> libelles{
        {QStringLiteral("especes"), QStringLiteral("Especes")},
        {QStringLiteral("mobile_money"), QStringLiteral("Mobile Money")},
        {QStringLiteral("carte"), QStringLiteral("Carte")},
        {QStringLiteral("chambre"), QStringLiteral("Chambre")},
    };
    return libelles.value(mode, mode);
}

const QString noteMontantHt = QStringLiteral("* Montant HT - TVA applicable au reglement");

// What a leisure ticket prints under its item row.
struct TotauxService
{
    bool detail = false; // the tax detail of a settlement
    Ventilation ventilation;
    double taux = 0.0;
    bool note = false; // a booking priced before tax

    TotauxService(const TicketPrinterService::TicketService &ticket,
                  const TicketPrinterService::TvaService &tva)
    {
        detail = !ticket.estReservation && tva.applicable;
        taux = tva.taux;
        if (detail)
            ventilation = ventiler(tva.ttc, {{tva.taux, tva.tva}});
        note = ticket.estReservation && tva.applicable && !ticket.configHotel->servicesPrixTtc;
    }
    // The item row's amount: the price on a booking, the amount before tax on a settlement.
    double article(const TicketPrinterService::TicketService &ticket) const
    {
        return detail ? ventilation.ht : ticket.montant;
    }
};

} // namespace

TicketPrinterService::TvaService
TicketPrinterService::_tvaService(const std::optional<ConfigHotel> &configHotel, double montant)
{
    const double taux = configHotel ? configHotel->tvaAutres : 0.0;
    const bool applicable = regimeRni(configHotel) && taux > 0;
    const bool inclus = configHotel && configHotel->servicesPrixTtc;
    const double tva = TvaHelper::calculer(montant, taux, inclus, applicable);
    return {inclus ? montant - tva : montant, tva, inclus ? montant : montant + tva, taux, applicable};
}

QByteArray TicketPrinterService::_genererServiceEscPos(const TicketService &ticket)
{
    using EscPos::Align;
    const TicketPrinterConfig reglages = config();
    EscPosBuilder builder(reglages.caracteresParLigne());
    enteteEscPos(builder, ticket.hotelNom, ticket.telephone, ticket.adresse);
    builder.line(_ascii(ticket.titre), centreGras);
    builder.line(dateHeure(), centre);
    builder.rule();
    for (const auto &[libelle, valeur] : ticket.infos)
        builder.row({{_ascii(libelle), 5, Align::Left}, {_ascii(valeur), 7, Align::Right}});
    builder.rule();
    const TotauxService totaux(ticket, _tvaService(ticket.configHotel, ticket.montant));
    builder.row({{_ascii(ticket.libelle), 8, Align::Left},
                 {avecDevise(totaux.article(ticket), ticket.devise), 4, Align::Right}});
    builder.rule();
    if (totaux.detail) {
        builder.row({{QStringLiteral("Sous-total HT"), 6, Align::Left},
                     {avecDevise(totaux.ventilation.ht, ticket.devise), 6, Align::Right}});
        builder.row({{_labelTva(totaux.taux), 6, Align::Left},
                     {avecDevise(totaux.ventilation.taxes.first().montant, ticket.devise), 6, Align::Right}});
        builder.rule();
        builder.line(QStringLiteral("TOTAL TTC : ") + avecDevise(totaux.ventilation.ttc, ticket.devise),
                     total);
    } else {
        builder.line(QStringLiteral("TOTAL : ") + avecDevise(ticket.montant, ticket.devise), total);
        if (totaux.note)
            builder.line(noteMontantHt, centre);
    }
    if (!ticket.estReservation && ticket.modeReglement) {
        builder.rule();
        builder.line(QStringLiteral("Mode : ") + _ascii(libelleMode(*ticket.modeReglement)), centre);
    }
    piedEscPos(builder, reglages);
    return builder.bytes();
}

QByteArray TicketPrinterService::_genererServicePdf(const TicketService &ticket, const QString &formatPapier,
                                                    const QString &pied)
{
    TicketPdf pdf(formatPapier == u"58" ? 58 : 80);
    entetePdf(pdf, ticket.hotelNom, ticket.telephone, ticket.adresse);
    pdf.ligne(ticket.titre, 10, true);
    pdf.ligne(dateHeure(), 8);
    pdf.separateur();
    for (const auto &[libelle, valeur] : ticket.infos)
        pdf.colonnes(libelle, valeur, 8);
    pdf.separateur();
    const TotauxService totaux(ticket, _tvaService(ticket.configHotel, ticket.montant));
    pdf.colonnes(ticket.libelle, avecDevise(totaux.article(ticket), ticket.devise), 8);
    pdf.separateur();
    if (totaux.detail) {
        pdf.colonnes(QStringLiteral("Sous-total HT"), avecDevise(totaux.ventilation.ht, ticket.devise), 8);
        pdf.colonnes(QStringLiteral("TVA %1 %").arg(QString::number(arrondi(totaux.taux), 'f', 0)),
                     avecDevise(totaux.ventilation.taxes.first().montant, ticket.devise), 8);
        pdf.separateur();
        pdf.ligne(QStringLiteral("TOTAL TTC : ") + avecDevise(totaux.ventilation.ttc, ticket.devise), 10,
                  true);
    } else {
        pdf.ligne(QStringLiteral("TOTAL : ") + avecDevise(ticket.montant, ticket.devise), 10, true);
        if (totaux.note)
            pdf.ligne(noteMontantHt, 7);
    }
    if (!ticket.estReservation && ticket.modeReglement) {
        pdf.separateur();
        pdf.ligne(QStringLiteral("Mode : ") + libelleMode(*ticket.modeReglement), 8);
    }
    piedPdf(pdf, pied);
    return pdf.toPdf();
}

QList<TicketPrinterService::InfoLigne>
TicketPrinterService::_infosReservationPiscine(const AccesPiscine &acces)
{
    return {{QStringLiteral("Client"), acces.clientNom},
            {QStringLiteral("Type"), libelleTypeVisiteur(acces.typeClient)},
            {QStringLiteral("Entree"), _fmtHeure(acces.heureEntree)}};
}

QList<TicketPrinterService::InfoLigne> TicketPrinterService::_infosPiscine(const AccesPiscine &acces)
{
    QList<InfoLigne> infos = _infosReservationPiscine(acces);
    if (acces.heureSortie)
        infos.append({QStringLiteral("Sortie"), _fmtHeure(*acces.heureSortie)});
    infos.append({QStringLiteral("Duree"), acces.dureeLabel()});
    return infos;
}

QList<TicketPrinterService::InfoLigne>
TicketPrinterService::_infosReservationJeu(const ReservationLoisir &reservation)
{
    return {{QStringLiteral("Client"), reservation.clientNom},
            {QStringLiteral("Equipement"), reservation.equipementNom},
            {QStringLiteral("Debut"), _fmtHeure(reservation.debut)},
            {QStringLiteral("Fin"), _fmtHeure(reservation.fin)},
            {QStringLiteral("Duree"), QStringLiteral("%1h").arg(reservation.nbHeures())}};
}

QList<TicketPrinterService::InfoLigne> TicketPrinterService::_infosJeu(const ReservationLoisir &reservation)
{
    return _infosReservationJeu(reservation);
}

QCoro::Task<std::optional<QString>> TicketPrinterService::_imprimerService(TicketService thermique,
                                                                           TicketService pdf)
{
    const TicketPrinterConfig reglages = config();
    for (TicketService *ticket : {&thermique, &pdf}) {
        if (ticket->hotelNom.isEmpty())
            ticket->hotelNom = reglages.nomHotel;
        if (ticket->telephone.isEmpty())
            ticket->telephone = reglages.telephoneHotel;
        if (ticket->devise.isEmpty())
            ticket->devise = reglages.deviseTicket;
        ticket->adresse = reglages.adresseHotel;
    }
    return _imprimer(
        reglages, [thermique] { return _genererServiceEscPos(thermique); },
        [pdf, reglages] { return _genererServicePdf(pdf, reglages.formatPapier, reglages.piedTicket); });
}

QByteArray TicketPrinterService::_apercuService(TicketService ticket)
{
    const TicketPrinterConfig reglages = config();
    if (ticket.devise.isEmpty())
        ticket.devise = reglages.deviseTicket;
    if (ticket.hotelNom.isEmpty())
        ticket.hotelNom = reglages.nomHotel;
    if (ticket.telephone.isEmpty())
        ticket.telephone = reglages.telephoneHotel;
    if (ticket.adresse.isEmpty())
        ticket.adresse = reglages.adresseHotel;
    return _genererServicePdf(ticket, reglages.formatPapier, reglages.piedTicket);
}

namespace {

// The labels of one leisure ticket: thermal (folded), on a preview, and on a system printer.
struct Libelles
{
    QString article;
    QString articlePdf;
    QString articleImprimante;
    QString titre;
    QString titrePdf;
};

Libelles libellesPiscine(bool estReservation)
{
    const QString pdf = QStringLiteral("Accès piscine");
    const QString plie = QStringLiteral("Acces piscine");
    return {plie, pdf, estReservation ? pdf : plie, QStringLiteral("ACCES PISCINE"),
            QStringLiteral("ACCÈS PISCINE")};
}

Libelles libellesJeu(const ReservationLoisir &reservation, bool estReservation)
{
    const QString plie = TicketPrinterService::_ascii(reservation.equipementNom);
    return {plie, reservation.equipementNom, estReservation ? reservation.equipementNom : plie,
            estReservation ? QStringLiteral("RESERVATION LOISIRS") : QStringLiteral("LOISIRS"),
            estReservation ? QStringLiteral("RÉSERVATION LOISIRS") : QStringLiteral("LOISIRS")};
}

TicketPrinterService::TicketService
ticketService(const QString &libelle, const QString &titre, const std::optional<ConfigHotel> &configHotel,
              const QString &devise, const QString &adresse, const QString &hotelNom,
              const QString &telephone, double montant, QList<TicketPrinterService::InfoLigne> infos,
              bool estReservation, std::optional<QString> modeReglement)
{
    return {.libelle = libelle,
            .configHotel = configHotel,
            .devise = devise,
            .adresse = adresse,
            .hotelNom = hotelNom,
            .telephone = telephone,
            .montant = montant,
            .infos = std::move(infos),
            .titre = titre,
            .estReservation = estReservation,
            .modeReglement = estReservation ? std::nullopt : std::move(modeReglement)};
}

} // namespace

QCoro::Task<std::optional<QString>>
TicketPrinterService::imprimerReservationPiscine(AccesPiscine acces, std::optional<ConfigHotel> configHotel,
                                                 QString devise, QString hotelNom, QString hotelTelephone)
{
    const Libelles l = libellesPiscine(true);
    const QList<InfoLigne> infos = _infosReservationPiscine(acces);
    return _imprimerService(ticketService(l.article, l.titre, configHotel, devise, {}, hotelNom,
                                          hotelTelephone, acces.tarif, infos, true, std::nullopt),
                            ticketService(l.articleImprimante, l.titrePdf, configHotel, devise, {}, hotelNom,
                                          hotelTelephone, acces.tarif, infos, true, std::nullopt));
}

QCoro::Task<std::optional<QString>>
TicketPrinterService::imprimerPiscine(AccesPiscine acces, std::optional<ConfigHotel> configHotel,
                                      QString devise, QString hotelNom, QString hotelTelephone)
{
    const Libelles l = libellesPiscine(false);
    const QList<InfoLigne> infos = _infosPiscine(acces);
    return _imprimerService(ticketService(l.article, l.titre, configHotel, devise, {}, hotelNom,
                                          hotelTelephone, acces.tarif, infos, false, acces.modeReglement),
                            ticketService(l.articleImprimante, l.titrePdf, configHotel, devise, {}, hotelNom,
                                          hotelTelephone, acces.tarif, infos, false, acces.modeReglement));
}

QCoro::Task<std::optional<QString>>
TicketPrinterService::imprimerReservationJeu(std::optional<ConfigHotel> configHotel, QString devise,
                                             QString hotelNom, QString hotelTelephone,
                                             ReservationLoisir reservation)
{
    const Libelles l = libellesJeu(reservation, true);
    const QList<InfoLigne> infos = _infosReservationJeu(reservation);
    return _imprimerService(ticketService(l.article, l.titre, configHotel, devise, {}, hotelNom,
                                          hotelTelephone, reservation.tarif, infos, true, std::nullopt),
                            ticketService(l.articleImprimante, l.titrePdf, configHotel, devise, {}, hotelNom,
                                          hotelTelephone, reservation.tarif, infos, true, std::nullopt));
}

QCoro::Task<std::optional<QString>> TicketPrinterService::imprimerJeu(std::optional<ConfigHotel> configHotel,
                                                                      QString devise, QString hotelNom,
                                                                      QString hotelTelephone,
                                                                      ReservationLoisir reservation)
{
    const Libelles l = libellesJeu(reservation, false);
    const QList<InfoLigne> infos = _infosJeu(reservation);
    return _imprimerService(
        ticketService(l.article, l.titre, configHotel, devise, {}, hotelNom, hotelTelephone,
                      reservation.tarif, infos, false, reservation.modeReglement),
        ticketService(l.articleImprimante, l.titrePdf, configHotel, devise, {}, hotelNom, hotelTelephone,
                      reservation.tarif, infos, false, reservation.modeReglement));
}

QByteArray TicketPrinterService::apercuReservationPiscinePdf(const AccesPiscine &acces,
                                                             const std::optional<ConfigHotel> &configHotel,
                                                             const QString &devise, const QString &adresse,
                                                             const QString &hotelNom,
                                                             const QString &hotelTelephone)
{
    const Libelles l = libellesPiscine(true);
    return _apercuService(ticketService(l.articlePdf, l.titrePdf, configHotel, devise, adresse, hotelNom,
                                        hotelTelephone, acces.tarif, _infosReservationPiscine(acces), true,
                                        std::nullopt));
}

QByteArray TicketPrinterService::apercuPiscinePdf(const AccesPiscine &acces,
                                                  const std::optional<ConfigHotel> &configHotel,
                                                  const QString &devise, const QString &adresse,
                                                  const QString &hotelNom, const QString &hotelTelephone)
{
    const Libelles l = libellesPiscine(false);
    return _apercuService(ticketService(l.articlePdf, l.titrePdf, configHotel, devise, adresse, hotelNom,
                                        hotelTelephone, acces.tarif, _infosPiscine(acces), false,
                                        acces.modeReglement));
}

QByteArray TicketPrinterService::apercuReservationJeuPdf(const std::optional<ConfigHotel> &configHotel,
                                                         const QString &devise, const QString &adresse,
                                                         const QString &hotelNom,
                                                         const QString &hotelTelephone,
                                                         const ReservationLoisir &reservation)
{
    const Libelles l = libellesJeu(reservation, true);
    return _apercuService(ticketService(l.articlePdf, l.titrePdf, configHotel, devise, adresse, hotelNom,
                                        hotelTelephone, reservation.tarif, _infosReservationJeu(reservation),
                                        true, std::nullopt));
}

QByteArray TicketPrinterService::apercuJeuPdf(const std::optional<ConfigHotel> &configHotel,
                                              const QString &devise, const QString &adresse,
                                              const QString &hotelNom, const QString &hotelTelephone,
                                              const ReservationLoisir &reservation)
{
    const Libelles l = libellesJeu(reservation, false);
    return _apercuService(ticketService(l.articlePdf, l.titrePdf, configHotel, devise, adresse, hotelNom,
                                        hotelTelephone, reservation.tarif, _infosJeu(reservation), false,
                                        reservation.modeReglement));
}
