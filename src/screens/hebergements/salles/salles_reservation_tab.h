// The conference-room bookings of the reservations screen: counts, a status filter and one card per
// booking, with its check-in, check-out and cancellation, and the booking of a room. The screen owns
// the list and the server calls; the tab changes the list in place after each call the server accepted.
// A booking whose check-out left a money step unknown is not cancelled until that step is checked
// (AnnulationSalle).
#pragma once

#include "base/json_body.h"
#include "base/literals.h"
#include "models/salle_conference.h"
#include "services/parametres_service.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AuthService;
class CardListView;
class FilterChips;
class QLabel;
class QPushButton;
template <typename Record> class RecordTableModel;

class SallesReservationTab : public QWidget
{
    Q_OBJECT

public:
    // The server calls, given by the screen.
    struct Actions
    {
        // The booking made once, with its id when done (ParametresService::creerReservationSalleUneFois),
        // planned on the bookings as the tab showed them; onVerifier looks for the booking of an attempt
        // left unknown, sending nothing.
        std::function<QCoro::Task<Api::Creation>(ReservationSalle, QList<ReservationSalle>)> onCreer;
        std::function<QCoro::Task<Api::Creation>(ReservationSalle, QList<ReservationSalle>)> onVerifier;
        // The bookings of a booking's client as the server lists them now (nothing when the read failed),
        // read again once an earlier booking of the client was found in place of the one entered.
        std::function<QCoro::Task<std::optional<QList<ReservationSalle>>>(ReservationSalle)> onRelireClient;
        // Whether a booking of the client has an outcome still unknown: the dialog then offers only its
        // check (none given: never).
        std::function<bool(const ReservationSalle &)> enAttente;
        // A booking as the server lists it (nothing when the read failed), for one found on its list.
        std::function<QCoro::Task<std::optional<std::optional<ReservationSalle>>>(int)> onRelire;
        // (booking id, room id): the booking starts and its room is occupied; what happened to each.
        std::function<QCoro::Task<DemarrageSalle>(int, int)> onDemarrer;
        std::function<QCoro::Task<bool>(int)> onAnnuler;
    };

    // reservationsSalles is the screen's own list: it must outlive the tab.
    SallesReservationTab(AuthService &auth, QList<ReservationSalle> &reservationsSalles,
                         QList<SalleConference> salles, Actions actions, QWidget *parent = nullptr);
    ~SallesReservationTab() override;

    // The three calls made with the parameters service of the signed-in session (a check-out is its
    // dialog's run, CheckoutSalleService).
    static Actions actionsServeur(AuthService &auth);
    // The tab as the reservations screen shows it, its calls going to the server.
    static SallesReservationTab *avecServeur(AuthService &auth, QList<ReservationSalle> &reservationsSalles,
                                             QList<SalleConference> salles, QWidget *parent = nullptr);

    // After the screen has loaded its lists again.
    void setSalles(QList<SalleConference> salles);
    void actualiser();

    QString filtre() const { return _filtre; }
    void setFiltre(const QString &filtre);
    QList<ReservationSalle> filtrees() const;

    void ouvrirFormulaire();
    void confirmerCheckin(int id);
    void confirmerAnnulation(int id);
    void confirmerCheckout(int id);

private:
    ReservationSalle *_trouver(int id);
    void _changerStatut(int id, const QString &statut);
    // A check-out step of the booking left unknown holds its cancellation: the desk is offered its check.
    bool _annulationRetenue(const ReservationSalle &reservation);
    void _inserer(ReservationSalle reservation);

    AuthService &_auth;
    QList<ReservationSalle> &_reservations;
    QList<SalleConference> _salles;
    Actions _actions;
    QString _filtre = u"toutes"_s;

    QLabel *_actives;
    QLabel *_enCours;
    QLabel *_confirmees;
    FilterChips *_chips;
    QPushButton *_reserver;
    RecordTableModel<ReservationSalle> *_model;
    CardListView *_liste;
    QLabel *_vide;
    QPointer<QWidget> _checkout; // the check-out dialog while it is open
};
