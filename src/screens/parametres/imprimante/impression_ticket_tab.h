// The thermal ticket printer of this workstation: whether tickets are printed, how the printer is reached
// (network, paired Bluetooth device or a printer of the system), the paper width, the automatic cut and
// the footer. Kept in the workstation's preferences, never sent to the server; a test ticket tries them.
#pragma once

#include "models/ticket_printer_config.h"
#include "services/bluetooth_link.h"
#include "services/system_printers.h"
#include "widgets/settings_page.h"

#include <QCoro/QCoroTask>

class BusyButton;
class ChoiceButton;
class Interrupteur;
class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class NoticeBox;
class SwitchRow;
class TextField;

class ImpressionTicketTab : public SettingsPage
{
    Q_OBJECT

public:
    // The hotel's identity that every ticket carries, from the hotel's settings.
    struct Hotel
    {
        QString nom;
        QString telephone;
        QString adresse;
        QString devise = u"FCFA"_qs;
    };

    explicit ImpressionTicketTab(Hotel hotel, QWidget *parent = nullptr);

    // The settings as edited now, the fields included.
    TicketPrinterConfig configSaisie() const;
    // Whether something was chosen or typed since the settings were read or stored (a refresh asks first).
    bool editee() const;
    // A port outside 1 to 65535 is refused under its field: nothing is stored, no test ticket is sent.
    bool valider() override;
    void setHotel(Hotel hotel) { _hotel = std::move(hotel); }

    void sauvegarder();
    void testerImpression();
    void scannerBluetooth();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _charger();
    // Stores the settings as edited; says so in red and answers false when the store refused them.
    bool _stocker();
    void _majActif();
    void _majConnexion();
    void _majBluetooth();
    void _majImprimantes();
    // The system's printer queues are asked for once, when a USB printer is to be chosen on the tab shown:
    // the print system may take seconds to answer, and the settings screen builds this tab while another
    // one is shown. Meanwhile the USB part says it is searching.
    void _listerImprimantes();

    Hotel _hotel;
    TicketPrinterConfig _config;
    TicketPrinterConfig _stockee; // as read from the store, or as last stored
    bool _imprimantesDemandees = false;
    bool _listage = false; // the system's printers are being listed
    QList<AppareilBluetooth> _appareils;
    QList<ImprimanteSysteme> _imprimantes;
    bool _test = false;

    SwitchRow *_ligneActif;
    Interrupteur *_actif;
    QButtonGroup *_types;
    QList<QWidget *> _controles; // the controls of each kind of connection
    TextField *_ip;
    TextField *_port;
    NoticeBox *_appareilChoisi;
    QLabel *_aucunAppareil;
    BusyButton *_scanner;
    QListWidget *_listeAppareils;
    QWidget *_rechercheImprimantes;
    NoticeBox *_aucuneImprimante;
    QWidget *_choixImprimante;
    QListWidget *_listeImprimantes;
    QButtonGroup *_formats;
    Interrupteur *_coupure;
    TextField *_pied;
    BusyButton *_boutonTest;
};
