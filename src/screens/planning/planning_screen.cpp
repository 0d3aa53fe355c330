// Module 1: the room planning chart, today's arrivals and today's departures.
#include "screens/planning/planning_screen.h"

#include "base/clock.h"
#include "screens/hebergements/checkout/checkout_gate.h"
#include "screens/hebergements/nouvelle_reservation/nouvelle_reservation_form.h"
#include "screens/hebergements/salles/annulation_salle.h"
#include "screens/planning/chart/gantt_chart.h"
#include "screens/planning/chart/gantt_legende.h"
#include "screens/planning/chart/planning_controls.h"
#include "screens/planning/modifier/modifier_reservation_sheet.h"
#include "screens/planning/modifier/modifier_salle_sheet.h"
#include "screens/planning/mouvements/mouvements_tab.h"
#include "screens/shell/module_tab_bar.h"
#include "services/parametres_service.h"
#include "services/planning_service.h"
#include "services/reservations_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/bottom_sheet.h"
#include "widgets/confirmation.h"
#include "widgets/count_badge.h"
#include "widgets/error_box.h"
#include "widgets/message_bar.h"
#include "widgets/tab_page.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
enum Onglet
{
    OngletPlanning = 0,
    OngletArrivees = 1,
    OngletDeparts = 2,
};

} // namespace

PlanningScreen::PlanningScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Planning, ongletInitial, std::move(pageKey), parent)
    , _dateDebut(debutSemaine(Clock::now()))
{
    setObjectName(u"planningScreen"_s);

    _pagePlanning = new TabPage;
    _pagePlanning->setObjectName(u"pagePlanning"_s);
    auto *contenu = new QWidget;
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    _controles = new PlanningControls(contenu);
    _erreurSalles = new ErrorBox(contenu);
    _erreurSalles->setObjectName(u"erreurSalles"_s);
    _erreurSalles->setMessage(std::nullopt);
    _chart = new GanttChart(contenu);
    colonne->addWidget(_controles);
    colonne->addWidget(_erreurSalles);
    colonne->addWidget(_chart, 1);
    colonne->addWidget(new GanttLegende(contenu));
    _pagePlanning->setContent(contenu);

    _controles->onPrecedent = [this] { precedent(); };
    _controles->onSuivant = [this] { suivant(); };
    _controles->onAujourdhui = [this] { aujourdhui(); };
    _controles->onVueChange = [this](int jours) { changerVue(jours); };
    _controles->onNouvelle = [this] { _ouvrirFormulaire(); };
    _chart->onModifier = [this](Reservation r, Chambre c) { _modifierReservation(r, c); };
    _chart->onAnnuler = [this](Reservation r) { _annulerReservation(r); };
    _chart->onModifierSalle = [this](ReservationSalle r, SalleConference s) {
        _modifierReservationSalle(r, s);
    };
    _chart->onAnnulerSalle = [this](ReservationSalle r) { _annulerReservationSalle(r); };

    _arrivees = new ArriveesTab(this->auth(), [this] { charger(true); });
    _departs = new DepartsTab([this](Reservation r) { _ouvrirCheckout(r); });
    for (TabPage *page : {_pagePlanning, static_cast<TabPage *>(_arrivees), static_cast<TabPage *>(_departs)})
        page->setLoader([this](bool silent) { charger(silent); });
    // A booking whose reply was lost is settled by the chart read again: the desk is told, and the next
    // booking is planned on the bookings as the chart then shows them.
    _pagePlanning->settlesWritesUnder([this] {
        return QStringList{ReservationsService(this->auth()).prefixeReservations(),
                           ParametresService(this->auth()).prefixeReservationsSalles()};
    });
    _suivreEtat();
    setPageOnglet(OngletPlanning, _pagePlanning);
    setPageOnglet(OngletArrivees, _arrivees);
    setPageOnglet(OngletDeparts, _departs);

    _badgeArrivees = new CountBadge(AppTheme::positive());
    _badgeArrivees->setObjectName(u"badgeArrivees"_s);
    _badgeDeparts = new CountBadge(AppTheme::negative());
    _badgeDeparts->setObjectName(u"badgeDeparts"_s);
    barreOnglets()->setTabButton(OngletArrivees, QTabBar::RightSide, _badgeArrivees);
    barreOnglets()->setTabButton(OngletDeparts, QTabBar::RightSide, _badgeDeparts);
    _badges(); // the band shows what it is given: hidden until a load counts something

    _lendemain.setParent(this);
    _lendemain.setObjectName(u"attenteLendemain"_s);
    _lendemain.setSingleShot(true);
    connect(&_lendemain, &QTimer::timeout, this, &PlanningScreen::_verifierJour);
    charger();
}

void PlanningScreen::showEvent(QShowEvent *event)
{
    ModuleScreen::showEvent(event);
    _verifierJour();
}

// The arrivals and departures are today's: when the day has changed since they were drawn (at midnight,
// or while the workstation slept), they are read again.
void PlanningScreen::_verifierJour()
{
    if (_jour.isValid() && Clock::now().date() != _jour)
        charger(true);
    else
        _attendreLendemain();
}

// One wait, until just past the next midnight; each load that draws the day sets it again.
void PlanningScreen::_attendreLendemain()
{
    if (!_jour.isValid())
        return;
    const QDateTime minuit(_jour.addDays(1), QTime(0, 0));
    const qint64 reste = std::max<qint64>(Clock::now().msecsTo(minuit), 0) + 1000;
    _lendemain.start(Clock::scaled(std::chrono::milliseconds(reste)));
}

// One load feeds the three tabs: the arrivals and departures show the planning page's loading state,
// then their own outcome; "Réessayer" on any of them loads again.
void PlanningScreen::_suivreEtat()
{
    connect(_pagePlanning, &TabPage::stateChanged, this, [this](TabPage::State etat) {
        if (etat != TabPage::State::Loading)
            return;
        _arrivees->setState(etat);
        _departs->setState(etat);
    });
}

QDateTime PlanningScreen::debutSemaine(const QDateTime &moment)
{
    const QDate jour = moment.date();
    return QDateTime(jour.addDays(1 - jour.dayOfWeek()), QTime(0, 0));
}

// ---- Loading ----

void PlanningScreen::charger(bool silent)
{
    const QDateTime debut = _dateDebut;
    const int jours = _nbJours;
    _controles->setFenetre(debut, jours);
    // Every load, silent or not, is numbered by the page: an older answer never replaces a newer one.
    _pagePlanning->load<Lecture>([this, debut, jours] { return _lire(auth(), debut, jours); },
                                 [this, silent](Lecture l) { return _afficher(std::move(l), silent); },
                                 silent);
}

namespace {
std::optional<QString> erreur(const Api::ReadWatch &watch)
{
    if (!watch.failed)
        return std::nullopt;
    return watch.error.isEmpty() ? u"Le serveur n'a pas répondu."_s : watch.error;
}
} // namespace

QCoro::Task<PlanningScreen::Lecture> PlanningScreen::_lire(AuthService &auth, QDateTime debut, int nbJours)
{
    PlanningService planning(auth);
    ParametresService parametres(auth);
    const QDate premier = debut.date();
    // The four reads start together and are awaited together, each part watched on its own.
    const auto wChambres = std::make_shared<Api::ReadWatch>();
    const auto wReservations = std::make_shared<Api::ReadWatch>();
    const auto wSalles = std::make_shared<Api::ReadWatch>();
    auto chambres = Api::underWatch(wChambres, [&] { return planning.getChambres(); });
    auto reservations = Api::underWatch(wReservations, [&] {
        return planning.getReservations(premier.addDays(-7), premier.addDays(nbJours + 7));
    });
    auto salles = Api::underWatch(wSalles, [&] { return parametres.getSallesConference(); });
    auto reservationsSalles = Api::underWatch(wSalles, [&] { return parametres.getReservationsSalles(); });
    Lecture lecture;
    Donnees &donnees = lecture.donnees;
    donnees.chambres = co_await std::move(chambres);
    // Each awaited into a named list: GCC 12 mishandles a temporary awaited in a loop's range.
    QList<Reservation> reservationsLues = co_await std::move(reservations);
    for (Reservation &r : reservationsLues)
        if (r.statut != u"checked_out")
            donnees.reservations.append(std::move(r));
    donnees.salles = co_await std::move(salles);
    QList<ReservationSalle> reservationsSallesLues = co_await std::move(reservationsSalles);
    for (ReservationSalle &r : reservationsSallesLues)
        if (r.statut != u"terminee")
            donnees.reservationsSalles.append(std::move(r));
    lecture.erreurs = {erreur(*wChambres), erreur(*wReservations), erreur(*wSalles)};
    co_return lecture;
}

// What was read is shown; a part that failed fails only what needs it: the reservations make the
// arrivals and departures, the rooms and reservations the chart; the conference rooms only add their
// rows, and without them the chart says so above itself. A silent reload keeps the last parts known.
TabPage::Verdict PlanningScreen::_afficher(Lecture lecture, bool silent)
{
    Donnees &lu = lecture.donnees;
    const Erreurs &erreurs = lecture.erreurs;
    if (erreurs.reservations) {
        for (TabPage *page : {static_cast<TabPage *>(_arrivees), static_cast<TabPage *>(_departs)})
            page->showFailure(*erreurs.reservations, silent);
    } else {
        _donnees.reservations = std::move(lu.reservations);
        _arrivees->setReservations(_donnees.reservations);
        _departs->setReservations(_donnees.reservations);
        _badges();
        _jour = Clock::now().date();
        _attendreLendemain();
    }
    if (!erreurs.salles) {
        _donnees.salles = std::move(lu.salles);
        _donnees.reservationsSalles = std::move(lu.reservationsSalles);
    } else if (!silent) {
        _donnees.salles.clear();
        _donnees.reservationsSalles.clear();
    }
    _erreurSalles->setMessage(
        erreurs.salles
            ? std::optional(u"Les salles de conférence n'ont pas pu être chargées : "_s + *erreurs.salles)
            : std::nullopt);
    if (!erreurs.chambres)
        _donnees.chambres = std::move(lu.chambres);
    if (const std::optional<QString> e = erreurs.chambres ? erreurs.chambres : erreurs.reservations)
        return TabPage::Verdict::failed(*e);
    _chart->setFenetre(_dateDebut, _nbJours);
    _chart->setDonnees(_donnees.chambres, _donnees.reservations, _donnees.salles,
                       _donnees.reservationsSalles);
    // An empty hotel is still a chart: its header and legend.
    return true;
}

int PlanningScreen::nbArrivees() const
{
    return int(MouvementsTab::arrivees(_donnees.reservations, Clock::now().date()).size());
}

int PlanningScreen::nbDeparts() const
{
    return int(MouvementsTab::departs(_donnees.reservations, Clock::now().date()).size());
}

void PlanningScreen::_badges()
{
    _badgeArrivees->setCount(nbArrivees());
    _badgeDeparts->setCount(nbDeparts());
}

// ---- The window of days ----

void PlanningScreen::precedent()
{
    _dateDebut = _dateDebut.addDays(-_nbJours);
    charger();
}

void PlanningScreen::suivant()
{
    _dateDebut = _dateDebut.addDays(_nbJours);
    charger();
}

void PlanningScreen::aujourdhui()
{
    _dateDebut = debutSemaine(Clock::now());
    charger();
}

void PlanningScreen::changerVue(int nbJours)
{
    _nbJours = nbJours;
    charger();
}

// ---- Actions ----

void PlanningScreen::_ouvrirFormulaire()
{
    NouvelleReservationForm::ouvrir(
        this, auth(), [this] { charger(); }, _donnees.reservations);
}

// A departure goes through the room check-out, which settles and closes the folio before the
// reservation is checked out; the departures say it in their own words.
void PlanningScreen::_ouvrirCheckout(const Reservation &reservation)
{
    const CheckoutGate::Annonce depart{u"Check-out de "_s + reservation.clientNomComplet() + u" confirmé"_s,
                                       AppTheme::negative()};
    Async::run(this, CheckoutGate::ouvrirCheckout(
                         this, auth(), reservation, [this] { charger(true); }, depart));
}

void PlanningScreen::_modifierReservation(const Reservation &reservation, const Chambre &chambre)
{
    BottomSheet::open(this,
                      new ModifierReservationSheet(reservation, chambre, auth(), [this] { charger(true); }));
}

void PlanningScreen::_modifierReservationSalle(const ReservationSalle &reservation,
                                               const SalleConference &salle)
{
    BottomSheet::open(this, new ModifierSalleSheet(reservation, salle, auth(), [this] { charger(true); }));
}

void PlanningScreen::_annulerReservation(const Reservation &reservation)
{
    Confirmation::demander(
        this, u"Annuler la réservation"_s,
        u"Confirmer l'annulation de la réservation de "_s + reservation.clientNomComplet() + u" ?"_s,
        u"Non"_s, u"Annuler la réservation"_s, AppTheme::negative(), [this, id = reservation.id] {
            Async::when(this, ReservationsService(auth()).annulerReservation(id),
                        [this](Api::Resultat r) { _annule(r.success); });
        });
}

void PlanningScreen::_annulerReservationSalle(const ReservationSalle &reservation)
{
    // A check-out of the booking left unknown holds its cancellation, offered its check instead; what the
    // check finds shows on the chart read again.
    const auto relire = [this](const ReservationSalle &) { charger(true); };
    if (AnnulationSalle::retenue(this, auth(), reservation, relire))
        return;
    Confirmation::demander(
        this, u"Annuler la réservation salle"_s,
        u"Confirmer l'annulation de la réservation de "_s + reservation.clientNom + u" ?"_s, u"Non"_s,
        u"Annuler"_s, AppTheme::negative(), [this, reservation, relire] {
            if (AnnulationSalle::retenue(this, auth(), reservation, relire))
                return;
            Async::when(this, ParametresService(auth()).annulerReservationSalle(reservation.id),
                        [this](bool fait) { _annule(fait); });
        });
}

void PlanningScreen::_annule(bool succes)
{
    if (!succes) {
        MessageBar::show(this, u"Erreur lors de l'annulation"_s, MessageBar::Failure);
        return;
    }
    MessageBar::show(this, u"Réservation annulée"_s, AppTheme::negative());
    charger(true);
}
