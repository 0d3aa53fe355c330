// Today's arrivals (check-in) and today's departures (check-out), as cards, taken from the planning's
// reservation list; "today" is read from the clock each time the list is given.
#pragma once

#include "models/reservation.h"
#include "widgets/record_table_model.h"
#include "widgets/tab_page.h"

#include <QDate>

#include <functional>

class AuthService;
class CardListView;

// The two tabs share their cards; each says which reservations it lists and what its button does.
class MouvementsTab : public TabPage
{
    Q_OBJECT

public:
    void setReservations(const QList<Reservation> &reservations);
    const QList<Reservation> &entrees() const { return _model->records(); }
    CardListView *liste() const { return _liste; }

    // The arrivals and the departures of a day among reservations.
    static QList<Reservation> arrivees(const QList<Reservation> &reservations, QDate jour);
    static QList<Reservation> departs(const QList<Reservation> &reservations, QDate jour);

protected:
    MouvementsTab(bool arrivee, QWidget *parent);
    virtual void agir(const Reservation &reservation) = 0;

private:
    bool _arrivee;
    RecordTableModel<Reservation> *_model;
    CardListView *_liste;
};

class ArriveesTab : public MouvementsTab
{
    Q_OBJECT

public:
    ArriveesTab(AuthService &auth, std::function<void()> onRefresh, QWidget *parent = nullptr);

protected:
    // Asks, then records the arrival: the status "checked_in".
    void agir(const Reservation &reservation) override;

private:
    void _checkin(const Reservation &reservation);

    AuthService &_auth;
    std::function<void()> _onRefresh;
};

class DepartsTab : public MouvementsTab
{
    Q_OBJECT

public:
    // onCheckout records the departure: it settles and closes the folio before the reservation is
    // checked out.
    explicit DepartsTab(std::function<void(Reservation)> onCheckout, QWidget *parent = nullptr);

protected:
    void agir(const Reservation &reservation) override;

private:
    std::function<void(Reservation)> _onCheckout;
};
