// The front desk's bookings: the room reservations with their status chips, search and cards, the new
// booking, and the conference bookings and rooms that the conference tab works on.
#pragma once

#include "base/literals.h"
#include "models/reservation.h"
#include "models/salle_conference.h"

#include <QMap>
#include <QWidget>

class AuthService;
class CardListView;
class FilterChips;
class CountBadge;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class RecordFilterProxy;
class SallesReservationTab;
class TabPage;
template <typename Record> class RecordTableModel;

class ReservationsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ReservationsScreen(AuthService &auth, QWidget *parent = nullptr);
    ~ReservationsScreen() override;

    // The status chips, in their order: code, label, and the status whose colour they take.
    static const QList<std::pair<QString, QString>> &filtres();

    // Loads the reservations, the conference bookings and the conference rooms; a silent load keeps
    // what is on screen until the new lists are in.
    void charger(bool silent = false);
    // Per chip code, the reservations not checked out with that status ("toutes": all of them).
    QMap<QString, int> compteurs() const;
    // The reservations shown, latest arrival first.
    QList<Reservation> filtrees() const;
    void changerStatut(const Reservation &reservation, const QString &statut);
    void ouvrirFormulaire();

    const QList<Reservation> &reservations() const;
    // What the conference tab is given and works on in place.
    QList<ReservationSalle> &reservationsSalles() { return _reservationsSalles; }
    const QList<SalleConference> &salles() const { return _salles; }

private:
    QWidget *_buildChambresContent();
    QWidget *_buildVide();
    QWidget *_buildSallesTab();
    void _afficher(QList<Reservation> reservations);
    void _filtrer();
    void _rafraichirBadges();
    void _ouvrirCheckout(const Reservation &reservation);
    void _completerSejour(const Reservation &reservation);

    AuthService &_auth;
    QList<ReservationSalle> _reservationsSalles;
    QList<SalleConference> _salles;
    SallesReservationTab *_sallesTab = nullptr;
    QString _filtre = u"toutes"_s;
    QString _recherche;

    RecordTableModel<Reservation> *_model;
    RecordFilterProxy *_proxy;
    QTabBar *_onglets;
    QStackedWidget *_pagesOnglets;
    CountBadge *_badgeChambres;
    CountBadge *_badgeSalles;
    TabPage *_page;
    TabPage *_pageSalles = nullptr;
    QLineEdit *_rechercheCtrl;
    FilterChips *_chips;
    CardListView *_liste;
};
