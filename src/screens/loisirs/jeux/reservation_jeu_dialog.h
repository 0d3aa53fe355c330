// The booking of one game: the client (a guest of an occupied room, or an outside client), the start time
// and the length in whole hours, with the end and the total it makes. "Déjà réservé" lists the game's
// bookings as the server holds them (read again when the dialog opens and after each outcome), and those
// of this workstation whose outcome is not known yet. The booking is recorded once while the dialog waits
// (FormDialog::submitOnce): the bookings are read again just before it goes, and a slot that overlaps one
// of them is refused; a refusal keeps the dialog with its choices; a reply that never came keeps them
// locked, with "Vérifier" in place of sending again.
#pragma once

#include "models/chambre.h"
#include "models/loisirs.h"
#include "services/loisirst_service.h"
#include "widgets/form_dialog.h"

#include <QTime>

#include <functional>
#include <optional>

class ChoiceButton;
class ChoixChambre;
class QLabel;
class QTimeEdit;
class QToolButton;
class NoticeBox;
class TextField;

class ReservationJeuDialog : public FormDialog
{
    Q_OBJECT

public:
    // Records the booking, planned on the game's bookings the dialog showed as it was sent, and says how
    // it went, with the server's id when it is known.
    using Enregistrer = std::function<QCoro::Task<LoisirstService::Enregistrement>(ReservationLoisir,
                                                                                   QList<ReservationLoisir>)>;
    struct Actions
    {
        // The bookings as the server holds them now; failed, the dialog keeps what it shows.
        std::function<QCoro::Task<Api::Checked<QList<ReservationLoisir>>>()> relire;
        Enregistrer enregistrer;
        // Looks for the booking left unknown, sending nothing.
        Enregistrer verifier;
        // The bookings of this workstation whose outcome is not known yet.
        std::function<QList<ReservationLoisir>()> enSuspens;
    };

    // reservations: the bookings the screen holds, shown until the server's come (those of other games
    // are not looked at).
    ReservationJeuDialog(EquipementLoisir equipement, QList<ReservationLoisir> reservations,
                         std::function<QCoro::Task<QList<ChambreOccupee>>()> chambres, Actions actions,
                         QWidget *parent = nullptr);

    static constexpr int heuresMin = 1;
    static constexpr int heuresMax = 8;

    QString origine() const { return _origine; }
    void setOrigine(const QString &origine);
    int nbHeures() const { return _nbHeures; }
    void setNbHeures(int heures);
    QTime heureDebut() const { return _heureDebut; }
    void setHeureDebut(QTime heure);

    // "Début : 22:30  →  fin : 01:30".
    QString recapHoraire() const;

Q_SIGNALS:
    // The server holds the booking. Its id is the server's when idServeur, else the booking's own, which
    // names nothing on the server: the session cannot be ended until its id is known.
    void enregistree(const ReservationLoisir &reservation, bool idServeur);

private:
    double _tarif() const;
    QDateTime _debutDt() const;
    bool _peutValider() const;
    // The booking the choices make now.
    ReservationLoisir _reservation() const;
    QWidget *_creerEntete();
    QWidget *_creerOrigines();
    QWidget *_creerClient(std::function<QCoro::Task<QList<ChambreOccupee>>()> chambres);
    QWidget *_creerHoraire();
    void _maj();
    void _valider();
    // Reads the game's bookings again, and shows them.
    void _relire();
    void _garderReservations(const QList<ReservationLoisir> &reservations);
    void _majDejaReserve();
    void _ajuster();

    EquipementLoisir _equipement;
    QList<ReservationLoisir> _reservations;
    Actions _actions;
    // The booking last sent, and the game's bookings shown then: what "Vérifier" looks for.
    struct Envoi
    {
        ReservationLoisir reservation;
        QList<ReservationLoisir> montrees;
    };
    std::optional<Envoi> _envoyee;
    QColor _couleur;
    QString _origine = QStringLiteral("interne");
    int _nbHeures = 1;
    QTime _heureDebut;
    ChoiceButton *_interne = nullptr;
    ChoiceButton *_externe = nullptr;
    ChoixChambre *_chambre = nullptr;
    TextField *_nom = nullptr;
    QTimeEdit *_debut = nullptr;
    QToolButton *_moins = nullptr;
    QToolButton *_plus = nullptr;
    QLabel *_duree = nullptr;
    NoticeBox *_recap = nullptr;
    QLabel *_dejaReserve = nullptr;
};
