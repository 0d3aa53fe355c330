// Thermal tickets of the restaurant, the pool and the game room: laid out as ESC/POS commands or as a
// PDF page, sent to the workstation's printer by the transport its settings choose, or previewed.
#pragma once

#include "documents/tva_helper.h"
#include "models/config_hotel.h"
#include "models/loisirs.h"
#include "models/restaurant.h"
#include "models/ticket_printer_config.h"
#include "services/bluetooth_link.h"
#include "services/system_printers.h"
#include "services/ticket_transport.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Print operations give nothing once the ticket is handed to the printer, else the French text to show.
// Preview operations give the PDF page and do not look at whether printing is enabled.
class TicketPrinterService
{
public:
    TicketPrinterService() = delete;

    // A label and its value, one line of a leisure ticket.
    using InfoLigne = std::pair<QString, QString>;

    // Optional values of a restaurant ticket, as the order sheet passes them.
    struct OptionsBon
    {
        std::optional<QString> chambreNumero{};
        std::optional<QString> clientNom{};
        std::optional<ConfigHotel> configHotel{}; // when given, rows and totals take the tax into account
        QString devise{};                         // empty: the workstation's currency
        QString hotelTelephone{};                 // empty: the workstation's phone
        bool mentionTvaRni = false;               // kitchen ticket: the plain total and the tax mention
    };

    // Every value of a restaurant ticket, fallbacks already applied.
    struct BonRestaurant
    {
        std::optional<QString> chambreNumero{};
        std::optional<QString> clientNom{};
        std::optional<ConfigHotel> configHotel{};
        QString devise{};
        QString adresse{};
        QString hotelNom{};
        QString telephone{};
        QList<CommandeLigne> lignes{};
        bool mentionTvaRni = false;
        QString serveurNom{};
        QString tableNumero{};
    };

    // Every value of a pool or game-room ticket, fallbacks already applied.
    struct TicketService
    {
        QString libelle{}; // the item row's label
        std::optional<ConfigHotel> configHotel{};
        QString devise{};
        QString adresse{};
        QString hotelNom{};
        QString telephone{};
        double montant = 0.0;
        QList<InfoLigne> infos{};
        QString titre{};
        bool estReservation = false; // admission or booking: a total to pay, no tax detail, no mode
        std::optional<QString> modeReglement{};
    };

    // The tax of a pool or game-room amount at the other-services rate.
    struct TvaService
    {
        double ht = 0.0;
        double tva = 0.0;
        double ttc = 0.0;
        double taux = 0.0;
        bool applicable = false;
    };

    // The workstation's settings, read once per run. The printer tab of the settings screen empties it
    // after each save, so that the next ticket reads the store again.
    static inline std::optional<TicketPrinterConfig> configCache;
    static TicketPrinterConfig config();

    // The installed printers and the paired Bluetooth devices, for the settings screen; empty on failure.
    static QCoro::Task<QList<ImprimanteSysteme>> listerImprimantesUsb();
    static QCoro::Task<QList<AppareilBluetooth>> scannerBluetooth();

    // Restaurant.
    static QCoro::Task<std::optional<QString>> imprimer(QString hotelNom, QList<CommandeLigne> lignes,
                                                        QString serveurNom, QString tableNumero,
                                                        OptionsBon options);
    static QCoro::Task<std::optional<QString>> imprimer(QString hotelNom, QList<CommandeLigne> lignes,
                                                        QString serveurNom, QString tableNumero)
    {
        return imprimer(std::move(hotelNom), std::move(lignes), std::move(serveurNom), std::move(tableNumero),
                        OptionsBon());
    }
    static QByteArray genererBon(const BonRestaurant &bon);
    static QByteArray genererBonPdf(const BonRestaurant &bon, const QString &formatPapier,
                                    const QString &pied);
    static QByteArray apercuPdf(std::optional<QString> chambreNumero, std::optional<QString> clientNom,
                                std::optional<ConfigHotel> configHotel, QString hotelNom,
                                QList<CommandeLigne> lignes, bool mentionTvaRni, QString serveurNom,
                                QString tableNumero);
    // Three sample lines on table "TEST", served by "Système".
    static QCoro::Task<std::optional<QString>> testerImpression(QString hotelNom, QString devise);

    // Pool and game room.
    static QCoro::Task<std::optional<QString>>
    imprimerReservationPiscine(AccesPiscine acces, std::optional<ConfigHotel> configHotel, QString devise,
                               QString hotelNom, QString hotelTelephone);
    static QCoro::Task<std::optional<QString>> imprimerPiscine(AccesPiscine acces,
                                                               std::optional<ConfigHotel> configHotel,
                                                               QString devise, QString hotelNom,
                                                               QString hotelTelephone);
    static QCoro::Task<std::optional<QString>> imprimerReservationJeu(std::optional<ConfigHotel> configHotel,
                                                                      QString devise, QString hotelNom,
                                                                      QString hotelTelephone,
                                                                      ReservationLoisir reservation);
    static QCoro::Task<std::optional<QString>> imprimerJeu(std::optional<ConfigHotel> configHotel,
                                                           QString devise, QString hotelNom,
                                                           QString hotelTelephone,
                                                           ReservationLoisir reservation);
    static QByteArray apercuReservationPiscinePdf(const AccesPiscine &acces,
                                                  const std::optional<ConfigHotel> &configHotel,
                                                  const QString &devise, const QString &adresse,
                                                  const QString &hotelNom, const QString &hotelTelephone);
    static QByteArray apercuPiscinePdf(const AccesPiscine &acces,
                                       const std::optional<ConfigHotel> &configHotel, const QString &devise,
                                       const QString &adresse, const QString &hotelNom,
                                       const QString &hotelTelephone);
    static QByteArray apercuReservationJeuPdf(const std::optional<ConfigHotel> &configHotel,
                                              const QString &devise, const QString &adresse,
                                              const QString &hotelNom, const QString &hotelTelephone,
                                              const ReservationLoisir &reservation);
    static QByteArray apercuJeuPdf(const std::optional<ConfigHotel> &configHotel, const QString &devise,
                                   const QString &adresse, const QString &hotelNom,
                                   const QString &hotelTelephone, const ReservationLoisir &reservation);

    // Accented French letters folded to plain ones for the thermal printers (é to e, Ç to C, …); every
    // other character is left as it is.
    static QString _ascii(const QString &texte);
    // A ticket amount: truncated to a whole number, digits grouped by three with plain spaces.
    static QString _fmt(double montant);
    // "HH:mm".
    static QString _fmtHeure(const QDateTime &moment);

    // Test seam: the transports prints go through ("wifi", "bluetooth", "usb"). Nulls restore the
    // platform's own.
    struct Transports
    {
        std::shared_ptr<TicketTransport> wifi;
        std::shared_ptr<TicketTransport> bluetooth;
        std::shared_ptr<TicketTransport> usb;
    };
    static void setTransportsForTests(Transports transports);

private:
    using Generateur = std::function<QByteArray()>;

    // The print dispatch: by the settings' connection kind, the ESC/POS or the PDF form of the ticket
    // to its transport, under one guard that turns any failure into a text.
    static QCoro::Task<std::optional<QString>> _imprimer(TicketPrinterConfig config, Generateur escPos,
                                                         Generateur pdf);
    static QCoro::Task<std::optional<QString>> _envoyerWifi(QByteArray octets, TicketPrinterConfig config);
    static QCoro::Task<std::optional<QString>> _envoyerBluetooth(QByteArray octets,
                                                                 TicketPrinterConfig config);
    static QCoro::Task<std::optional<QString>> _envoyerUsb(QByteArray pdf, TicketPrinterConfig config);

    static QList<TvaTaux> _trierTva(QList<TvaTaux> parTaux);
    static QString _labelTva(double taux);
    static double _montantHtLigne(const CommandeLigne &ligne, const std::optional<ConfigHotel> &configHotel);

    // One print or preview of a leisure ticket, once its labels and lines are chosen.
    static QCoro::Task<std::optional<QString>> _imprimerService(TicketService thermique, TicketService pdf);
    static QByteArray _apercuService(TicketService ticket);
    static QByteArray _genererServiceEscPos(const TicketService &ticket);
    static QByteArray _genererServicePdf(const TicketService &ticket, const QString &formatPapier,
                                         const QString &pied);
    static TvaService _tvaService(const std::optional<ConfigHotel> &configHotel, double montant);
    static QList<InfoLigne> _infosReservationPiscine(const AccesPiscine &acces);
    static QList<InfoLigne> _infosPiscine(const AccesPiscine &acces);
    static QList<InfoLigne> _infosReservationJeu(const ReservationLoisir &reservation);
    static QList<InfoLigne> _infosJeu(const ReservationLoisir &reservation);
};
