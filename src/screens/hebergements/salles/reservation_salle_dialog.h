// Books a conference room: the room, the client, the rental type, the period, notes and an optional
// deposit, with the price it comes to. The new booking is handed to the bookings tab, which creates it on
// the server once (it carries a deposit); the dialog closes once it exists and keeps everything typed when
// it does not. While its outcome is unknown the dialog stays locked as sent and offers "Vérifier", which
// looks for the booking and sends nothing.
#pragma once

#include "models/salle_conference.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>

class FilterChips;
class MoneyField;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TextField;

class ReservationSalleDialog : public FormDialog
{
    Q_OBJECT

public:
    // Creates the booking once: done once it exists, refused with the text to show (a taken slot above
    // all), or unknown. The check looks for the booking of an attempt left unknown, sending nothing.
    using Reserver = std::function<QCoro::Task<Api::Creation>(ReservationSalle)>;

    ReservationSalleDialog(QList<SalleConference> salles, Reserver onReserver, Reserver onVerifier,
                           QWidget *parent = nullptr);

    // The price of a rental: the room's half-day or day tariff as it stands, else the whole minutes from
    // debut to fin at the hourly tariff, to the nearest whole amount (negative when fin comes first).
    static double tarifPour(const SalleConference &salle, const QString &typeLocation, const QDateTime &debut,
                            const QDateTime &fin);

    QDateTime debut() const { return _debut; }
    QDateTime fin() const { return _fin; }
    void setDebut(const QDateTime &debut);
    void setFin(const QDateTime &fin);
    double tarifCalcule() const;
    // The booking as it would be sent now.
    ReservationSalle nouvelle() const;

private:
    void _soumettre();
    void _majEstimation();
    void _majCaution();
    const SalleConference *_salleSelectionnee() const;
    QWidget *_construireCaution();

    QList<SalleConference> _salles;
    Reserver _onReserver;
    Reserver _onVerifier;
    QDateTime _debut;
    QDateTime _fin;

    QComboBox *_salle;
    QLabel *_salleErreur;
    TextField *_client;
    TextField *_tel;
    QComboBox *_type;
    QLineEdit *_nbPers;
    QDateTimeEdit *_debutEdit;
    QDateTimeEdit *_finEdit;
    QFrame *_estimation;
    QLabel *_estimationMontant;
    QPlainTextEdit *_notes;
    QFrame *_caution;
    QCheckBox *_cautionPercue;
    QWidget *_cautionDetail;
    MoneyField *_cautionMontant;
    FilterChips *_cautionMode;
};
