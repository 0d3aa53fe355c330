// The four-step booking of a room: dates, a free room, the guest, then a recap with the estimated amount
// and an optional deposit (one widget per step, in this folder). One request creates the reservation, and
// the client when the guest is new, once (ReservationsService::creerReservationUneFois): while its outcome
// is unknown the steps are locked and the main action is "Vérifier", which looks for the booking and sends
// nothing; a wizard opened again for the same guest, typed or picked from the register, offers "Vérifier"
// too, whatever the room and dates. The booking is planned on the guest's bookings as the desk was shown
// them (the list the wizard was opened over): an earlier booking of the guest found recorded, not this one,
// is said as the server holds it with the guest's bookings over those dates, read again, and this one,
// planned on them, goes at the next press; while they cannot be read, the next press reads them again and
// sends nothing.
#pragma once

#include "models/chambre.h"
#include "models/client.h"
#include "models/reservation.h"
#include "services/clients_service.h"
#include "services/reservations_service.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BottomSheet;
class BusyButton;
class EtapeChambre;
class EtapeClient;
class EtapeDates;
class EtapeRecap;
class QCalendarWidget;
class QLabel;
class QPushButton;
class QStackedWidget;
class StepIndicator;

class NouvelleReservationForm : public QWidget
{
    Q_OBJECT

public:
    // Opens a new booking in a modal sheet over parent's window; onSaved runs once a booking is saved.
    // montrees: the bookings as the screen under the wizard shows them.
    static NouvelleReservationForm *ouvrir(QWidget *parent, AuthService &auth, std::function<void()> onSaved,
                                           QList<Reservation> montrees = {});

    NouvelleReservationForm(AuthService &auth, std::function<void()> onSaved, QWidget *parent = nullptr,
                            QList<Reservation> montrees = {});
    ~NouvelleReservationForm() override;

    // The user's moves through the steps, as the buttons and the cards make them.
    int etape() const { return _etape; }
    bool peutContinuer() const;
    void continuer();
    void precedent();
    QCalendarWidget *ouvrirCalendrier(bool arrivee);
    void choisirDate(bool arrivee, QDate date);
    void choisirChambre(const Chambre &chambre);
    void selectionnerClient(const Client &client);
    void deselectionnerClient();

    // What the steps hold.
    std::optional<QDate> dateArrivee() const;
    std::optional<QDate> dateDepart() const;
    int nbNuits() const;
    const std::optional<QList<Chambre>> &chambresDisponibles() const;
    const std::optional<Chambre> &chambreChoisie() const;
    QList<Client> clientsSuggeres() const;
    std::optional<int> clientId() const;
    // The booking as it would be sent now.
    NouvelleReservation reservation() const;
    // A booking of this guest has an outcome still unknown: the main action checks it.
    bool aVerifier() const;

    QSize sizeHint() const override;

private:
    QWidget *_construireEntete();
    QWidget *_construireBoutons();

    void _chargerChambresDisponibles();
    void _chargerClients();
    void _soumettre();
    void _issue(const Api::Creation &issue, bool verification);
    // The guest's bookings read again after an earlier one was found in place of this one: said, and what
    // the next press is planned on. dit: what the wizard said of the earlier booking.
    void _relireReservations(const QString &dit);
    void _reussi(const QString &message);
    void _fermer();
    // False once the user closed the form: late replies then change nothing and say nothing.
    bool _ouvert() const;
    void _rafraichir();

    AuthService &_auth;
    std::function<void()> _onSaved;
    ReservationsService _reservations;
    ClientsService _clientsService;
    QPointer<BottomSheet> _sheet;

    int _etape = 1;
    int _demandeChambres = 0; // the latest free-room read; older replies are dropped
    bool _clientsCharges = false;
    bool _enCours = false;
    bool _verrouille = false; // this wizard's booking has an outcome still unknown: the steps stay as sent
    bool _ferme = false;
    // The bookings as the desk was shown them: the list's under the wizard, then the guest's read again.
    QList<Reservation> _montrees;
    // An earlier booking of the guest was found, and the guest's bookings could not be read again since:
    // the next press reads them, and sends nothing.
    bool _aRelire = false;
    // The main action shows "Vérifier": its press checks, whatever was settled since it was shown.
    bool _verificationAffichee = false;

    QLabel *_etapeLabel = nullptr;
    StepIndicator *_indicateur = nullptr;
    QStackedWidget *_pages = nullptr;
    EtapeDates *_dates = nullptr;
    EtapeChambre *_chambre = nullptr;
    EtapeClient *_client = nullptr;
    EtapeRecap *_recap = nullptr;
    QPushButton *_precedentBtn = nullptr;
    BusyButton *_suivantBtn = nullptr;
};
