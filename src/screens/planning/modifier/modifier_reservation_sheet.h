// Changes a room reservation chosen on the chart: its dates (the amount follows the room's tariff, and
// stays the reservation's own when the room's tariff is unknown), its number of persons, its source and
// notes.
#pragma once

#include "models/chambre.h"
#include "models/reservation.h"
#include "screens/planning/modifier/modifier_sheet.h"

#include <QDateTime>

class AuthService;
class QButtonGroup;

class ModifierReservationSheet : public ModifierSheet
{
    Q_OBJECT

public:
    ModifierReservationSheet(Reservation reservation, Chambre chambre, AuthService &auth,
                             std::function<void()> onSaved, QWidget *parent = nullptr);

    // What the date picker does with a chosen date.
    void choisirArrivee(QDate date);
    void choisirDepart(QDate date);

    QDateTime dateArrivee() const { return _dateArrivee; }
    QDateTime dateDepart() const { return _dateDepart; }
    // Calendar nights between the two dates, whatever their hours.
    int nbNuits() const;
    double montant() const { return _montant; }
    // Whether the room came without a tariff: a change of dates then keeps the reservation's amount.
    bool tarifInconnu() const { return !_chambre.tarifBase.has_value(); }
    QString source() const { return _source; }
    void setSource(const QString &source);

    void sauvegarder() override;

private:
    void _rafraichir();
    void _tarifer();

    Reservation _reservation;
    Chambre _chambre;
    AuthService &_auth;
    QDateTime _dateArrivee;
    QDateTime _dateDepart;
    QString _source;
    double _montant;
    bool _datesChangees = false;
    QPushButton *_arrivee;
    QPushButton *_depart;
    QLabel *_ligneMontant;
    QLabel *_avisTarif;
    QButtonGroup *_sources;
};
