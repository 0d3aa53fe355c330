// Books a conference room: the room, the client, the rental type, the period, notes and an optional
// deposit, with the price it comes to. The new booking is handed to the bookings tab, which creates it on
// the server once (it carries a deposit); the dialog closes once it exists and keeps everything typed when
// it does not. While its outcome is unknown the dialog stays locked as sent and offers "Vérifier", which
// looks for the booking and sends nothing; a dialog opened again for the same client offers "Vérifier" too,
// whatever the hall and period. The booking is planned on the client's bookings as the desk was shown them
// (the tab under the dialog): an earlier booking of the client found recorded, not this one, is said as the
// server holds it with the client's bookings over that period, read again, and this one, planned on them,
// goes at the next press; while they cannot be read, the next press reads them again and sends nothing.
#pragma once

#include "models/salle_conference.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>

class FilterChips;
class MoneyField;
class QCheckBox;
class QComboBox;
class DateHeureField;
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
    // The booking is sent planned on the bookings given, as the desk was shown them.
    using Reserver = std::function<QCoro::Task<Api::Creation>(ReservationSalle, QList<ReservationSalle>)>;
    // The bookings of the client of a booking as the server lists them now; nothing when the read failed.
    using Relire = std::function<QCoro::Task<std::optional<QList<ReservationSalle>>>(ReservationSalle)>;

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

    // Whether a booking of the client has an outcome still unknown (ParametresService::
    // reservationSalleEnAttente): while it has, whatever hall or period is chosen, the submit action is
    // "Vérifier" and checks it, sending nothing; the form stays free.
    using EnAttente = std::function<bool(const ReservationSalle &)>;
    void setEnAttente(EnAttente enAttente);
    // The bookings as the tab under the dialog shows them: what a booking is planned on until the client's
    // are read again (relire, after an earlier booking of the client was found in place of this one; none
    // given: never read again).
    void setMontrees(QList<ReservationSalle> montrees, Relire relire);
    // The submit action checks a booking left unknown instead of sending (this dialog's, or the client's).
    bool aVerifier() const;

private:
    void _soumettre();
    void _relire(const QString &dit);
    // precedente: the outcome of a check of another dialog's booking of the client, not of this one.
    void _issue(const Api::Creation &issue, bool precedente);
    bool _precedenteEnAttente() const;
    void _majAction();
    void _majEstimation();
    void _majCaution();
    const SalleConference *_salleSelectionnee() const;
    QString _nomSalle(const ReservationSalle &r) const;
    QWidget *_construireCaution();

    QList<SalleConference> _salles;
    Reserver _onReserver;
    Reserver _onVerifier;
    EnAttente _enAttente;
    QList<ReservationSalle> _montrees;
    Relire _relireClient;
    // An earlier booking of the client was found, and the client's bookings could not be read again since:
    // the next press reads them, and sends nothing.
    bool _aRelire = false;
    // The submit action shows "Vérifier" for the client's earlier booking: its press checks, whatever was
    // settled since it was shown.
    bool _verificationAffichee = false;
    QDateTime _debut;
    QDateTime _fin;

    QComboBox *_salle;
    QLabel *_salleErreur;
    TextField *_client;
    TextField *_tel;
    QComboBox *_type;
    QLineEdit *_nbPers;
    DateHeureField *_debutEdit;
    DateHeureField *_finEdit;
    QFrame *_estimation;
    QLabel *_estimationMontant;
    QPlainTextEdit *_notes;
    QFrame *_caution;
    QCheckBox *_cautionPercue;
    QWidget *_cautionDetail;
    MoneyField *_cautionMontant;
    FilterChips *_cautionMode;
};
