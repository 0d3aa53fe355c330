// Module 6: pool entries, game-room bookings and their histories.
#include "screens/loisirs/loisirst_screen.h"

#include "documents/ticket_printer_service.h"
#include "screens/loisirs/historique/historique_loisirs.h"
#include "screens/loisirs/jeux/reservation_jeu_dialog.h"
#include "screens/loisirs/jeux/salle_jeu_tab.h"
#include "screens/loisirs/piscine/nouvelle_entree_dialog.h"
#include "screens/loisirs/piscine/piscine_tab.h"
#include "screens/loisirs/tickets/ticket_dialog.h"
#include "screens/shell/module_tab_bar.h"
#include "services/parametres_service.h"
#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/loaded_tabs.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/tab_page.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
enum Onglet
{
    OngletPiscine = 0,
    OngletJeux = 1,
};

struct LectureLoisirs
{
    Api::Checked<QList<AccesPiscine>> acces;
    Api::Checked<QList<EquipementLoisir>> equipements;
    Api::Checked<QList<ReservationLoisir>> reservations;
    Api::Checked<TarifPiscine> tarifs;
};

// The three lists share one fetch of the leisure aggregate; the tariffs come with it. Each is watched
// alone, so that one that fails (an unreadable row of its key included) fails only what needs it.
QCoro::Task<LectureLoisirs> lireLoisirs(LoisirstService &service)
{
    auto acces = Api::checkedReadOrError<QList<AccesPiscine>>([&] { return service.getAccesPiscine(); });
    auto equipements =
        Api::checkedReadOrError<QList<EquipementLoisir>>([&] { return service.getEquipements(); });
    auto reservations =
        Api::checkedReadOrError<QList<ReservationLoisir>>([&] { return service.getReservations(); });
    auto tarifs = Api::checkedReadOrError<TarifPiscine>([&] { return service.getTarifsPiscine(); });
    LectureLoisirs lecture;
    lecture.acces = co_await std::move(acces);
    lecture.equipements = co_await std::move(equipements);
    lecture.reservations = co_await std::move(reservations);
    lecture.tarifs = co_await std::move(tarifs);
    co_return lecture;
}

} // namespace

LoisirstScreen::LoisirstScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Loisirs, ongletInitial, std::move(pageKey), parent)
    , _service(auth)
{
    setObjectName(u"loisirstScreen"_s);
    _onglets = new LoadedTabs(
        {[this] {
             auto *piscine = new PiscineTab;
             connect(piscine, &PiscineTab::nouvelleEntree, this, &LoisirstScreen::ouvrirNouvelleEntree);
             return piscine;
         },
         [this] {
             auto *jeux = new SalleJeuTab;
             jeux->setDonnees(_equipements, _enCours);
             connect(jeux, &SalleJeuTab::reserver, this, &LoisirstScreen::ouvrirReservation);
             return jeux;
         }},
        [this] { _charger(); }, this);
    for (int onglet = 0; onglet < _onglets->count(); ++onglet)
        setPageOnglet(onglet, _onglets->page(onglet));
    // The histories load by themselves, and start afresh on the last 7 days each time they are opened.
    setPageOnglet(2, new LazyPage([this] { return new HistoriquePiscineTab(this->auth()); },
                                  LazyPage::WhenHidden::Discard));
    setPageOnglet(3, new LazyPage([this] { return new HistoriqueJeuxTab(this->auth()); },
                                  LazyPage::WhenHidden::Discard));
    _charger();
}

LoisirstScreen::~LoisirstScreen() = default;

TabPage *LoisirstScreen::page(int onglet) const
{
    return _onglets->page(onglet);
}

QWidget *LoisirstScreen::vue(int onglet) const
{
    return _onglets->view(onglet);
}

int LoisirstScreen::_nbPresents() const
{
    return int(std::count_if(_acces.cbegin(), _acces.cend(),
                             [](const AccesPiscine &a) { return a.statut == u"present"; }));
}

QString LoisirstScreen::_hotelAdresse() const
{
    if (!_config)
        return {};
    QStringList parties;
    for (const QString &partie : {_config->adresse, _config->ville})
        if (!partie.isEmpty())
            parties.append(partie);
    return parties.join(u" - "_s);
}

void LoisirstScreen::_afficher()
{
    barreOnglets()->setBadge(OngletPiscine, _charge ? _nbPresents() : 0, AppTheme::pool());
    if (auto *jeux = qobject_cast<SalleJeuTab *>(vue(OngletJeux)))
        jeux->setDonnees(_equipements, _enCours);
}

void LoisirstScreen::_charger()
{
    Async::run(this, _lire());
}

QCoro::Task<> LoisirstScreen::_lire()
{
    const int ticket = _onglets->start(false);
    _charge = false;
    _afficher();
    // The hotel's identity only names the tickets: without it they take the workstation's settings.
    ParametresService parametres(auth());
    QCoro::Task<ConfigHotel> config = parametres.getConfig();
    // A service of this load's own: "Réessayer" right after a failure fetches afresh instead of being
    // handed the failed fetch the screen's service keeps for a moment.
    LoisirstService service(auth());
    QPointer<LoisirstScreen> self(this);
    LectureLoisirs lu = co_await lireLoisirs(service);
    ConfigHotel configLue = co_await std::move(config);
    if (!self || !_onglets->isLatest(ticket))
        co_return;
    _acces = lu.acces.value.value_or(QList<AccesPiscine>{});
    _equipements = lu.equipements.value.value_or(QList<EquipementLoisir>{});
    _reservations = lu.reservations.value.value_or(QList<ReservationLoisir>{});
    _tarifs = lu.tarifs.value.value_or(TarifPiscine{});
    _config = std::move(configLue);
    // The pool's entries are only counted: when they could not be read, the count is not shown.
    _charge = !lu.acces.failed();
    // No entry is taken on tariffs that could not be read; no game is offered from a list that could
    // not be read, nor booked against bookings that could not be read. Each fails its own tab only.
    _onglets->showOutcome({Api::firstFailure(lu.tarifs), Api::firstFailure(lu.equipements, lu.reservations)},
                          false);
    _afficher();
}

NouvelleEntreeDialog *LoisirstScreen::ouvrirNouvelleEntree()
{
    auto *dialog = new NouvelleEntreeDialog(
        _tarifs, _service.getChambresOccupees(),
        [this](AccesPiscine acces) { return _service.enregistrerEntreeUneFois(std::move(acces)); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &NouvelleEntreeDialog::enregistree, this, &LoisirstScreen::_onNouvelleEntree);
    dialog->open();
    return dialog;
}

ReservationJeuDialog *LoisirstScreen::ouvrirReservation(const EquipementLoisir &equipement)
{
    auto *dialog = new ReservationJeuDialog(
        equipement, _reservations, _service.getChambresOccupees(),
        [this](ReservationLoisir reservation) { return _enregistrerReservation(std::move(reservation)); },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ReservationJeuDialog::enregistree, this, &LoisirstScreen::_onNouvelleReservation);
    dialog->open();
    return dialog;
}

// The game is greyed while its booking is on its way.
QCoro::Task<Api::WriteOutcome> LoisirstScreen::_enregistrerReservation(ReservationLoisir reservation)
{
    const int equipement = reservation.equipementId;
    _enCours.insert(equipement);
    _afficher();
    QPointer<LoisirstScreen> self(this);
    const Api::WriteOutcome issue = co_await _service.creerReservationUneFois(std::move(reservation));
    if (self) {
        _enCours.remove(equipement);
        _afficher();
    }
    co_return issue;
}

void LoisirstScreen::_onNouvelleEntree(const AccesPiscine &acces)
{
    AccesPiscine garde = acces;
    garde.statut = u"present"_s;
    garde.heureSortie.reset();
    garde.modeReglement.reset();
    _acces.prepend(garde);
    _afficher();
    MessageBar::show(this, u"Entrée enregistrée pour "_s + acces.clientNom, AppTheme::pool());
    _afficherReservationPiscine(garde);
}

void LoisirstScreen::_onNouvelleReservation(const ReservationLoisir &reservation)
{
    const auto equipement =
        std::find_if(_equipements.begin(), _equipements.end(),
                     [&reservation](const EquipementLoisir &e) { return e.id == reservation.equipementId; });
    if (equipement != _equipements.end())
        equipement->disponible = false;
    _reservations.append(reservation);
    _afficher();
    MessageBar::show(this, u"Réservation confirmée pour "_s + reservation.clientNom, MessageBar::Success);
    _afficherReservationJeu(reservation);
}

TicketDialog *LoisirstScreen::_afficherReservationPiscine(const AccesPiscine &acces)
{
    if (!_config)
        return nullptr;
    const ConfigHotel config = *_config;
    const QString adresse = _hotelAdresse();
    auto *dialog = new TicketDialog(
        MaterialIcons::pool,
        [acces, config, adresse] {
            return Api::done(TicketPrinterService::apercuReservationPiscinePdf(
                acces, config, config.devise, adresse, config.nom, config.telephone));
        },
        [acces, config] {
            return TicketPrinterService::imprimerReservationPiscine(acces, config, config.devise, config.nom,
                                                                    config.telephone);
        },
        u"reservation_piscine_%1.pdf"_s.arg(acces.id), u"Ticket piscine — "_s + acces.clientNom, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

TicketDialog *LoisirstScreen::_afficherReservationJeu(const ReservationLoisir &reservation)
{
    if (!_config)
        return nullptr;
    const ConfigHotel config = *_config;
    const QString adresse = _hotelAdresse();
    auto *dialog = new TicketDialog(
        MaterialIcons::sportsEsports,
        [reservation, config, adresse] {
            return Api::done(TicketPrinterService::apercuReservationJeuPdf(
                config, config.devise, adresse, config.nom, config.telephone, reservation));
        },
        [reservation, config] {
            return TicketPrinterService::imprimerReservationJeu(config, config.devise, config.nom,
                                                                config.telephone, reservation);
        },
        u"reservation_jeu_%1.pdf"_s.arg(reservation.id),
        u"Ticket %1 — %2"_s.arg(reservation.equipementNom, reservation.clientNom), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
