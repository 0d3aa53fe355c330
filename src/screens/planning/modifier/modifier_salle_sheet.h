// Changes a conference-room booking chosen on the chart: its start and end (date and time), its number
// of persons and its notes.
#pragma once

#include "models/salle_conference.h"
#include "screens/planning/modifier/modifier_sheet.h"

#include <QDateTime>

class AuthService;

class ModifierSalleSheet : public ModifierSheet
{
    Q_OBJECT

public:
    ModifierSalleSheet(ReservationSalle reservation, SalleConference salle, AuthService &auth,
                       std::function<void()> onSaved, QWidget *parent = nullptr);

    // What the pickers do with a chosen date and time.
    void choisirDebut(const QDateTime &debut);
    void choisirFin(const QDateTime &fin);

    QDateTime debut() const { return _debut; }
    QDateTime fin() const { return _fin; }

    void sauvegarder() override;

private:
    void _choisir(bool debut);
    void _rafraichir();

    ReservationSalle _reservation;
    AuthService &_auth;
    QDateTime _debut;
    QDateTime _fin;
    QPushButton *_champDebut;
    QPushButton *_champFin;
};
