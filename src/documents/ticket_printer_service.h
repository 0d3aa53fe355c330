// Thermal tickets of the restaurant, the pool and the game room, sent to the workstation's printer by
// the transport its settings choose, or previewed. The layouts themselves are TicketRestaurant's and
// TicketLoisirs'; this class gives them the workstation's settings and the moment, and dispatches.
#pragma once

#include "documents/ticket_loisirs.h"
#include "documents/ticket_restaurant.h"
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

// Print operations give nothing once the ticket is handed to the printer, else the French text to show.
// Preview operations give the PDF page and do not look at whether printing is enabled.
class TicketPrinterService
{
public:
    TicketPrinterService() = delete;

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

    // The workstation's settings, read once per run. The printer tab of the settings screen empties it
    // after each save, so that the next ticket reads the store again.
    static inline std::optional<TicketPrinterConfig> configCache;
    static TicketPrinterConfig config();

    // The installed printers and the paired Bluetooth devices, for the settings screen; empty on failure.
    // The printers are listed on a worker thread, the interface answering meanwhile.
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

    // The text forms every ticket shares (TicketMiseEnPage's).
    static QString _ascii(const QString &texte);
    static QString _fmt(double montant);
    static QString _fmtHeure(const QDateTime &moment);

    // Test seam: the transports prints go through ("wifi", "bluetooth", "usb"). Nulls restore the
    // platform's own.
    struct Transports
    {
        std::shared_ptr<TicketTransport> wifi{};
        std::shared_ptr<TicketTransport> bluetooth{};
        std::shared_ptr<TicketTransport> usb{};
    };
    static void setTransportsForTests(Transports transports);
    // Test seam: what the printer lists and the Bluetooth scan find. Empty functions restore the
    // platform's own. The printers' lister runs on the worker thread.
    struct Annuaires
    {
        std::function<QList<ImprimanteSysteme>()> imprimantes{};
        std::function<QList<AppareilBluetooth>()> appareils{};
    };
    static void setAnnuairesForTests(Annuaires annuaires);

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

    // One print or preview of a leisure ticket, once its labels and lines are chosen.
    static QCoro::Task<std::optional<QString>> _imprimerService(VenteLoisirs thermique, VenteLoisirs pdf);
    static QByteArray _apercuService(VenteLoisirs vente);
};
