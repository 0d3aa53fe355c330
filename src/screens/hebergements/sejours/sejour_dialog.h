// Edits a stay of the police register: the reservation it belongs to (which gives the client, the room
// and the dates), the room, the dates, the permanent contact and the trip. The guest's identity is shown,
// not edited: it belongs to the client's file.
#pragma once

#include "models/reservation.h"
#include "models/sejour.h"
#include "widgets/form_dialog.h"

#include <QDate>

#include <functional>
#include <optional>

class DateField;
class QComboBox;
class QLabel;
class SejoursService;
class SectionVoyage;
class TextField;

class SejourDialog : public FormDialog
{
    Q_OBJECT

public:
    SejourDialog(Sejour sejour, QList<Reservation> reservations, SejoursService &service,
                 std::function<void()> onSaved, QWidget *parent = nullptr);

    void onReservationChanged(int id);
    void setEntree(const QDate &date);
    void setSortie(const QDate &date);
    // The stay as the form builds it.
    Sejour sejourSaisi() const;
    void sauvegarder();

private:
    QWidget *_sectionReservation();
    QWidget *_sectionIdentite();
    QWidget *_sectionSejour();
    QWidget *_sectionVoyage();
    // The checks beyond the required date of entry: a reservation chosen, no departure before arrival.
    bool _valider();

    Sejour _sejour;
    QList<Reservation> _reservations;
    SejoursService &_service;
    std::function<void()> _onSaved;
    std::optional<int> _reservationId;
    std::optional<int> _clientId;

    QComboBox *_reservation = nullptr;
    QLabel *_erreurReservation = nullptr;
    QLabel *_sansClient = nullptr;
    DateField *_entree;
    DateField *_sortie;
    TextField *_chambre;
    TextField *_contact;
    SectionVoyage *_voyage;
};
