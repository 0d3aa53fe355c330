// The details of a booking tapped on the chart: a coloured header band, labelled rows, and the buttons
// that close the dialog and then ask the planning to change or cancel it.
#pragma once

#include "models/chambre.h"
#include "models/reservation.h"
#include "models/salle_conference.h"

#include <QColor>
#include <QDialog>

#include <functional>

class QGridLayout;
class QVBoxLayout;

class DetailReservationDialog : public QDialog
{
    Q_OBJECT

protected:
    DetailReservationDialog(const QColor &bande, const QString &titre, const QString &sousTitre,
                            const QString &puce, QWidget *parent);

    void ajouterLigne(char16_t glyphe, const QString &label, const QString &valeur);
    // "Fermer", and "Modifier" beside it when onModifier is set; "Annuler la réservation" below when
    // onAnnuler is set. Both close the dialog before they run.
    void ajouterBoutons(const QColor &couleurModifier, std::function<void()> onModifier,
                        std::function<void()> onAnnuler);

    void paintEvent(QPaintEvent *event) override;

private:
    QColor _bande;
    QWidget *_entete;
    QGridLayout *_lignes;
    QVBoxLayout *_colonne;
};

class ReservationDialog : public DetailReservationDialog
{
    Q_OBJECT

public:
    ReservationDialog(const Reservation &reservation, const Chambre &chambre,
                      std::function<void()> onModifier, std::function<void()> onAnnuler,
                      QWidget *parent = nullptr);
};

// An absent action hides its button.
class SalleReservationDialog : public DetailReservationDialog
{
    Q_OBJECT

public:
    SalleReservationDialog(const ReservationSalle &reservation, const SalleConference &salle,
                           std::function<void()> onModifier, std::function<void()> onAnnuler,
                           QWidget *parent = nullptr);

    // "En cours", "Terminée", "Annulée", else "Confirmée".
    static QString labelStatut(const QString &statut);
    // "08:05 – 12:30".
    static QString heureRange(const QDateTime &debut, const QDateTime &fin);
};
