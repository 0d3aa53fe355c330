// Step 1 of the booking wizard: the arrival and departure, each on a card that opens a calendar, and the
// number of nights. An arrival on or after the departure moves the departure to the next day.
#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QCalendarWidget;
class QLabel;

class EtapeDates : public QWidget
{
    Q_OBJECT

public:
    explicit EtapeDates(QWidget *parent = nullptr);

    std::optional<QDate> arrivee() const { return _arrivee; }
    std::optional<QDate> depart() const { return _depart; }
    // Calendar nights from arrival to departure; 0 while either is missing, negative when they are the
    // wrong way round.
    int nbNuits() const;

    // Opens the calendar of the arrival (true) or the departure (false), a month back to a year ahead,
    // on the date chosen or the day it would follow; a click on a day chooses it.
    QCalendarWidget *ouvrirCalendrier(bool arrivee);
    // What choosing a date in that calendar does.
    void choisirDate(bool arrivee, QDate date);

Q_SIGNALS:
    // A date was chosen: the free rooms of the old dates no longer hold.
    void datesChangees();

private:
    void rafraichir();

    std::optional<QDate> _arrivee;
    std::optional<QDate> _depart;
    QAbstractButton *_carteArrivee;
    QAbstractButton *_carteDepart;
    QLabel *_nuits;
};
