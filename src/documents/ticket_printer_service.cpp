// Thermal tickets: the settings cache, the print dispatch over the three transports, the printer lists,
// and each ticket's layout given the workstation's settings.
#include "documents/ticket_printer_service.h"

#include "base/clock.h"
#include "documents/qt_system_printers.h"
#include "documents/system_printer_transport.h"
#include "documents/ticket_mise_en_page.h"
#include "services/bluetooth_ticket_transport.h"
#include "services/qt_bluetooth_link.h"
#include "services/tcp_ticket_transport.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// A discovery finds the paired devices in range within a few seconds.
constexpr std::chrono::milliseconds delaiRechercheBluetooth{12000};

// One set of transports for the whole program, filled lazily. Any slot that is null, at first use
// or after a test replaced the set with some slots empty, gets its default transport. A test can
// therefore replace a single transport.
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

// Empty by default. An empty function in either slot means the real system is asked.
TicketPrinterService::Annuaires &annuaires()
{
    static TicketPrinterService::Annuaires current;
    return current;
}

// Holds the transport while it sends, whatever replaces it meanwhile.
QCoro::Task<std::optional<QString>> envoyerPar(std::shared_ptr<TicketTransport> transport, QByteArray ticket,
                                               TicketPrinterConfig config)
{
    // The shared_ptr is taken by value, so the transport stays alive until the send ends even if
    // transports() is replaced meanwhile. The ticket and the config are copies held by this
    // coroutine.
    const std::optional<QString> resultat = co_await transport->envoyer(ticket, config);
    co_return resultat;
}

// The text of a disabled printer, before anything is built.
const QString impressionDesactivee = u"Impression ticket désactivée"_s;

} // namespace

// The settings are loaded on the first call and the cached copy is reused afterwards. Each call
// returns a copy.
TicketPrinterConfig TicketPrinterService::config()
{
    if (!configCache)
        configCache = TicketPrinterConfig::charger();
    return *configCache;
}

// Replaces the whole set; slots left null are refilled with defaults on the next call to
// transports().
void TicketPrinterService::setTransportsForTests(Transports replacement)
{
    transports() = std::move(replacement);
}

// Empty functions in the replacement bring back the real printer and Bluetooth lookups.
void TicketPrinterService::setAnnuairesForTests(Annuaires replacement)
{
    annuaires() = std::move(replacement);
}

// The one piece of work the client runs on a thread of its own. Asking the print system for its queues
// can take seconds (a spooler that starts, a shared printer that does not answer), and the window would
// stop answering meanwhile; nothing else the client does blocks that way, everything else waits on the
// event loop. The worker touches no object of the interface: it is handed a copy of the lister, reads
// the printers' names through Qt's reentrant printer information, and gives back plain values, which
// the awaiting coroutine takes on the interface thread. A listing still under way when the program
// ends is waited for by Qt's thread pool.
QCoro::Task<QList<ImprimanteSysteme>> TicketPrinterService::listerImprimantesUsb()
{
    // A copy: a test may replace the seam while the worker runs.
    std::function<QList<ImprimanteSysteme>()> lister = annuaires().imprimantes;
    // Without a test lister, the system's own printer list is used.
    if (!lister)
        lister = [] { return QtSystemPrinters().imprimantes(); };
    // The lambda owns its copy of the lister. Any std::exception from the lookup gives an empty
    // list, so the caller sees no printers rather than a failure.
    QFuture<QList<ImprimanteSysteme>> liste = QtConcurrent::run([lister] {
        try {
            return lister();
        } catch (const std::exception &) {
            return QList<ImprimanteSysteme>();
        }
    });
    // The coroutine resumes once the worker's future is finished.
    const QList<ImprimanteSysteme> imprimantes = co_await liste;
    co_return imprimantes;
}

QCoro::Task<QList<AppareilBluetooth>> TicketPrinterService::scannerBluetooth()
{
    // A test seam answers at once, with no discovery.
    if (annuaires().appareils)
        co_return annuaires().appareils();
    // The 12-second search delay is passed through Clock::scaled before the discovery starts.
    co_return co_await QtBluetoothLink::appareilsAppaires(Clock::scaled(delaiRechercheBluetooth));
}

QCoro::Task<std::optional<QString>> TicketPrinterService::_imprimer(TicketPrinterConfig config,
                                                                    Generateur escPos, Generateur pdf)
{
    // A disabled printer returns its message before either generator runs, so no ticket is built.
    if (!config.actif)
        co_return impressionDesactivee;
    // Locals rather than temporaries around co_await: g++ 12 may destroy such temporaries twice.
    std::optional<QString> resultat;
    try {
        // Wi-Fi and Bluetooth receive ESC/POS bytes and USB receives the PDF. Only the generator
        // for the chosen form runs, and a type outside these three gives the unknown-type message.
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
            resultat = u"Type de connexion inconnu"_s;
        }
    } catch (const std::exception &e) {
        // A std::exception thrown by a generator or a transport becomes a message carrying the
        // exception's text, so the task returns a result instead of throwing.
        resultat = u"Erreur impression : "_s + QString::fromUtf8(e.what());
    }
    co_return resultat;
}

QCoro::Task<std::optional<QString>> TicketPrinterService::_envoyerWifi(QByteArray octets,
                                                                       TicketPrinterConfig config)
{
    // The slot is read when the call is made, and envoyerPar holds its own reference for the whole
    // send.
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

// Thin wrappers that forward to TicketMiseEnPage.
QString TicketPrinterService::_ascii(const QString &texte)
{
    return TicketMiseEnPage::ascii(texte);
}

QString TicketPrinterService::_fmt(double montant)
{
    return TicketMiseEnPage::montant(montant);
}

QString TicketPrinterService::_fmtHeure(const QDateTime &moment)
{
    return TicketMiseEnPage::heure(moment);
}

// ---------------------------------------------------------------------------------------------------
// Restaurant

QByteArray TicketPrinterService::genererBon(const BonRestaurant &bon)
{
    // The settings and the time are read each time a ticket is built.
    return TicketRestaurant::escPos(bon, config(), Clock::now());
}

QByteArray TicketPrinterService::genererBonPdf(const BonRestaurant &bon, const QString &formatPapier,
                                               const QString &pied)
{
    return TicketRestaurant::pdf(bon, formatPapier, pied, Clock::now());
}

// The settings are read once. Currency, hotel name and phone come from the caller when given, and
// from the settings otherwise; the address always comes from the settings. The generators capture
// the bon and the settings by value, so the task does not depend on the caller's objects.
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

// Unlike imprimer, the currency and the phone always come from the settings; only the hotel name
// falls back.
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
    // Builds a fixed sample order line, marked pending and not validated.
    const auto ligne = [](int id, const char16_t *nom, const char16_t *categorie, int quantite, double prix) {
        return CommandeLigne{.id = id,
                             .articleId = id,
                             .articleNom = QString::fromUtf16(nom),
                             .categorie = QString::fromUtf16(categorie),
                             .quantite = quantite,
                             .prixUnitaire = prix,
                             .statut = u"en_attente"_s,
                             .valide = false};
    };
    // Three sample lines. Example: 2 × 1000 + 3500 + 500 make the items 6000 in total before any
    // tax.
    const QList<CommandeLigne> lignes{ligne(1, u"Fanta 33cl", u"boisson", 2, 1000),
                                      ligne(2, u"Poulet braise", u"plat", 1, 3500),
                                      ligne(3, u"Cafe", u"boisson", 1, 500)};
    // An empty currency falls back to the settings' currency inside imprimer.
    return imprimer(hotelNom, lignes, u"Système"_s, u"TEST"_s, {.devise = devise});
}

// ---------------------------------------------------------------------------------------------------
// Pool and game room

QCoro::Task<std::optional<QString>> TicketPrinterService::_imprimerService(VenteLoisirs thermique,
                                                                           VenteLoisirs pdf)
{
    const TicketPrinterConfig reglages = config();
    // Both forms get the same fallbacks. The address is always overwritten with the settings'
    // address, which the print callers leave empty.
    for (VenteLoisirs *ticket : {&thermique, &pdf}) {
        if (ticket->hotelNom.isEmpty())
            ticket->hotelNom = reglages.nomHotel;
        if (ticket->telephone.isEmpty())
            ticket->telephone = reglages.telephoneHotel;
        if (ticket->devise.isEmpty())
            ticket->devise = reglages.deviseTicket;
        ticket->adresse = reglages.adresseHotel;
    }
    // The thermal form goes to escPos and the PDF form to pdf. Each is stamped with the time at
    // which it is generated, not the time this call is made.
    return _imprimer(
        reglages, [thermique, reglages] { return TicketLoisirs::escPos(thermique, reglages, Clock::now()); },
        [pdf, reglages] {
            return TicketLoisirs::pdf(pdf, reglages.formatPapier, reglages.piedTicket, Clock::now());
        });
}

// For a preview only empty fields are filled, the address included, so a caller's own address is
// kept.
QByteArray TicketPrinterService::_apercuService(VenteLoisirs ticket)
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
    return TicketLoisirs::pdf(ticket, reglages.formatPapier, reglages.piedTicket, Clock::now());
}

namespace {

// A booking never carries a payment mode: the mode given is dropped whenever estReservation is
// true.
VenteLoisirs vente(const QString &libelle, const QString &titre,
                   const std::optional<ConfigHotel> &configHotel, const QString &devise,
                   const QString &adresse, const QString &hotelNom, const QString &telephone, double montant,
                   QList<InfoLigne> infos, bool estReservation, std::optional<QString> modeReglement)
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

// The thermal form gets the folded article and title. The PDF form, sent to a system printer, gets
// articleImprimante and the accented title. Both share the same info lines, which only escPos
// folds.
QCoro::Task<std::optional<QString>>
TicketPrinterService::imprimerReservationPiscine(AccesPiscine acces, std::optional<ConfigHotel> configHotel,
                                                 QString devise, QString hotelNom, QString hotelTelephone)
{
    const LibellesLoisirs l = TicketLoisirs::libellesPiscine(true);
    const QList<InfoLigne> infos = TicketLoisirs::infosReservationPiscine(acces);
    return _imprimerService(vente(l.article, l.titre, configHotel, devise, {}, hotelNom, hotelTelephone,
                                  acces.tarif, infos, true, std::nullopt),
                            vente(l.articleImprimante, l.titrePdf, configHotel, devise, {}, hotelNom,
                                  hotelTelephone, acces.tarif, infos, true, std::nullopt));
}

// A pool settlement carries the pool access's payment mode on both forms.
QCoro::Task<std::optional<QString>>
TicketPrinterService::imprimerPiscine(AccesPiscine acces, std::optional<ConfigHotel> configHotel,
                                      QString devise, QString hotelNom, QString hotelTelephone)
{
    const LibellesLoisirs l = TicketLoisirs::libellesPiscine(false);
    const QList<InfoLigne> infos = TicketLoisirs::infosPiscine(acces);
    return _imprimerService(vente(l.article, l.titre, configHotel, devise, {}, hotelNom, hotelTelephone,
                                  acces.tarif, infos, false, acces.modeReglement),
                            vente(l.articleImprimante, l.titrePdf, configHotel, devise, {}, hotelNom,
                                  hotelTelephone, acces.tarif, infos, false, acces.modeReglement));
}

// A game booking uses the equipment's name as the article and the booking titles.
QCoro::Task<std::optional<QString>>
TicketPrinterService::imprimerReservationJeu(std::optional<ConfigHotel> configHotel, QString devise,
                                             QString hotelNom, QString hotelTelephone,
                                             ReservationLoisir reservation)
{
    const LibellesLoisirs l = TicketLoisirs::libellesJeu(reservation, true);
    const QList<InfoLigne> infos = TicketLoisirs::infosReservationJeu(reservation);
    return _imprimerService(vente(l.article, l.titre, configHotel, devise, {}, hotelNom, hotelTelephone,
                                  reservation.tarif, infos, true, std::nullopt),
                            vente(l.articleImprimante, l.titrePdf, configHotel, devise, {}, hotelNom,
                                  hotelTelephone, reservation.tarif, infos, true, std::nullopt));
}

// A game settlement carries the booking's payment mode on both forms.
QCoro::Task<std::optional<QString>> TicketPrinterService::imprimerJeu(std::optional<ConfigHotel> configHotel,
                                                                      QString devise, QString hotelNom,
                                                                      QString hotelTelephone,
                                                                      ReservationLoisir reservation)
{
    const LibellesLoisirs l = TicketLoisirs::libellesJeu(reservation, false);
    const QList<InfoLigne> infos = TicketLoisirs::infosJeu(reservation);
    return _imprimerService(vente(l.article, l.titre, configHotel, devise, {}, hotelNom, hotelTelephone,
                                  reservation.tarif, infos, false, reservation.modeReglement),
                            vente(l.articleImprimante, l.titrePdf, configHotel, devise, {}, hotelNom,
                                  hotelTelephone, reservation.tarif, infos, false,
                                  reservation.modeReglement));
}

// A preview uses the accented article and title and the caller's address, which _apercuService
// keeps when it is not empty.
QByteArray TicketPrinterService::apercuReservationPiscinePdf(const AccesPiscine &acces,
                                                             const std::optional<ConfigHotel> &configHotel,
                                                             const QString &devise, const QString &adresse,
                                                             const QString &hotelNom,
                                                             const QString &hotelTelephone)
{
    const LibellesLoisirs l = TicketLoisirs::libellesPiscine(true);
    return _apercuService(vente(l.articlePdf, l.titrePdf, configHotel, devise, adresse, hotelNom,
                                hotelTelephone, acces.tarif, TicketLoisirs::infosReservationPiscine(acces),
                                true, std::nullopt));
}

// The same preview as a pool settlement, carrying its payment mode.
QByteArray TicketPrinterService::apercuPiscinePdf(const AccesPiscine &acces,
                                                  const std::optional<ConfigHotel> &configHotel,
                                                  const QString &devise, const QString &adresse,
                                                  const QString &hotelNom, const QString &hotelTelephone)
{
    const LibellesLoisirs l = TicketLoisirs::libellesPiscine(false);
    return _apercuService(vente(l.articlePdf, l.titrePdf, configHotel, devise, adresse, hotelNom,
                                hotelTelephone, acces.tarif, TicketLoisirs::infosPiscine(acces), false,
                                acces.modeReglement));
}

// A game booking preview shows no payment mode.
QByteArray TicketPrinterService::apercuReservationJeuPdf(const std::optional<ConfigHotel> &configHotel,
                                                         const QString &devise, const QString &adresse,
                                                         const QString &hotelNom,
                                                         const QString &hotelTelephone,
                                                         const ReservationLoisir &reservation)
{
    const LibellesLoisirs l = TicketLoisirs::libellesJeu(reservation, true);
    return _apercuService(vente(l.articlePdf, l.titrePdf, configHotel, devise, adresse, hotelNom,
                                hotelTelephone, reservation.tarif,
                                TicketLoisirs::infosReservationJeu(reservation), true, std::nullopt));
}

// A game settlement preview shows the booking's payment mode.
QByteArray TicketPrinterService::apercuJeuPdf(const std::optional<ConfigHotel> &configHotel,
                                              const QString &devise, const QString &adresse,
                                              const QString &hotelNom, const QString &hotelTelephone,
                                              const ReservationLoisir &reservation)
{
    const LibellesLoisirs l = TicketLoisirs::libellesJeu(reservation, false);
    return _apercuService(vente(l.articlePdf, l.titrePdf, configHotel, devise, adresse, hotelNom,
                                hotelTelephone, reservation.tarif, TicketLoisirs::infosJeu(reservation),
                                false, reservation.modeReglement));
}
