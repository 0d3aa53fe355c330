// Module 1: the room planning chart, today's arrivals and today's departures.
#pragma once

#include "models/chambre.h"
#include "models/reservation.h"
#include "models/salle_conference.h"
#include "screens/shell/module_screen.h"
#include "widgets/tab_page.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QTimer>

#include <optional>

class ArriveesTab;
class ErrorBox;
class DepartsTab;
class GanttChart;
class PlanningControls;
class CountBadge;
class QLabel;

class PlanningScreen : public ModuleScreen
{
    Q_OBJECT

public:
    // Everything one load brings: each load replaces the four lists whole.
    struct Donnees
    {
        QList<Chambre> chambres;
        QList<Reservation> reservations;
        QList<SalleConference> salles;
        QList<ReservationSalle> reservationsSalles;
    };
    // What a load could not read, part by part: each part fails only what shows it.
    struct Erreurs
    {
        std::optional<QString> chambres;
        std::optional<QString> reservations;
        std::optional<QString> salles; // the conference rooms or their bookings
    };

    PlanningScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);

    // The Monday 00:00 that starts the week of a moment.
    static QDateTime debutSemaine(const QDateTime &moment);

    QDateTime dateDebut() const { return _dateDebut; }
    int nbJours() const { return _nbJours; }
    const Donnees &donnees() const { return _donnees; }
    // Today's arrivals and departures in the loaded list.
    int nbArrivees() const;
    int nbDeparts() const;

    // Loads the window's four lists; a silent load keeps what is on screen until it ends.
    void charger(bool silent = false);
    void precedent();
    void suivant();
    void aujourdhui();
    void changerVue(int nbJours);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Lecture
    {
        Donnees donnees;
        Erreurs erreurs;
    };
    static QCoro::Task<Lecture> _lire(AuthService &auth, QDateTime debut, int nbJours);
    TabPage::Verdict _afficher(Lecture lecture, bool silent);
    void _attendreLendemain();
    void _verifierJour();
    void _badges();
    void _suivreEtat();

    void _ouvrirFormulaire();
    void _modifierReservation(const Reservation &reservation, const Chambre &chambre);
    void _modifierReservationSalle(const ReservationSalle &reservation, const SalleConference &salle);
    void _annulerReservation(const Reservation &reservation);
    void _annulerReservationSalle(const ReservationSalle &reservation);
    void _ouvrirCheckout(const Reservation &reservation);
    void _annule(bool succes);

    QDateTime _dateDebut;
    int _nbJours = 28;
    Donnees _donnees;
    // The day the arrivals and departures were drawn for, and the one-off wait for the next one.
    QDate _jour;
    QTimer _lendemain;

    TabPage *_pagePlanning;
    PlanningControls *_controles;
    ErrorBox *_erreurSalles;
    GanttChart *_chart;
    ArriveesTab *_arrivees;
    DepartsTab *_departs;
    CountBadge *_badgeArrivees;
    CountBadge *_badgeDeparts;
};
