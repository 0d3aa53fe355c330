// Module 6: pool entries, game-room bookings and their histories.
#include "screens/loisirs/loisirst_screen.h"

#include "documents/ticket_printer_service.h"
#include "screens/loisirs/etats_cartes.h"
#include "screens/loisirs/historique/historique_loisirs.h"
#include "screens/loisirs/jeux/reservation_jeu_dialog.h"
#include "screens/loisirs/jeux/salle_jeu_tab.h"
#include "screens/loisirs/piscine/nouvelle_entree_dialog.h"
#include "screens/loisirs/piscine/piscine_tab.h"
#include "screens/loisirs/reglement/reglement_loisir_dialog.h"
#include "screens/loisirs/tickets/ticket_dialog.h"
#include "screens/loisirs/type_visiteur.h"
#include "screens/shell/module_tab_bar.h"
#include "services/auth_service.h"
#include "services/facturation_service.h"
#include "services/parametres_service.h"
#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/loaded_tabs.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/modes_paiement.h"
#include "widgets/runs_bar.h"
#include "widgets/tab_page.h"

#include "base/clock.h"

#include <QBoxLayout>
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

// The bookings as the server holds them now, for the booking dialog: a service of its own, so that the
// read is not handed a fetch the screen's service keeps for a moment.
QCoro::Task<Api::Checked<QList<ReservationLoisir>>> relireReservationsJeux(AuthService *auth)
{
    LoisirstService service(*auth);
    QCoro::Task<Api::Checked<QList<ReservationLoisir>>> lues =
        Api::checkedReadOrError<QList<ReservationLoisir>>([&] { return service.getReservations(); });
    co_return co_await std::move(lues);
}

QString heureCourteLoisirs(const QDateTime &moment)
{
    return moment.toString(u"HH:mm"_s);
}

// A list read again takes the place of the one held; one whose read failed leaves it as it was.
template <typename T> void garderLu(T &tenu, const Api::Checked<T> &lu)
{
    if (lu.value)
        tenu = *lu.value;
}

// A charge on no folio names its guest apart: what it is without them ("Sortie de la piscine"; a run kept
// before it was noted, with them).
QString objetHorsFolio(const SessionRuns::Run &run)
{
    const QString objet = run.data.value(u"objet").toString();
    return objet.isEmpty() ? run.data.value(u"quoi").toString() : objet;
}

template <typename Record> QSet<qint64> idsDe(const QList<Record> &liste)
{
    QSet<qint64> ids;
    for (const Record &r : liste)
        ids.insert(r.id);
    return ids;
}

// Puts a record the server holds in its list: in place of the one of its id, else at first (or last).
template <typename Record> void placer(QList<Record> &liste, const Record &record, bool devant)
{
    const auto it =
        std::find_if(liste.begin(), liste.end(), [&record](const Record &r) { return r.id == record.id; });
    if (it != liste.end())
        *it = record;
    else if (devant)
        liste.prepend(record);
    else
        liste.append(record);
}
} // namespace

LoisirstScreen::LoisirstScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Loisirs, ongletInitial, std::move(pageKey), parent)
    , _service(auth)
    , _etats(new EtatsCartes(
          auth, [this] { return _service.reservationsEnSuspens(); }, this))
{
    setObjectName(u"loisirstScreen"_s);
    // A session whose hour comes, or whose slot ends, while the tab is shown.
    connect(_etats, &EtatsCartes::horaireAtteint, this, &LoisirstScreen::_afficher);
    _onglets = new LoadedTabs(
        {[this] {
             auto *piscine = new PiscineTab;
             connect(piscine, &PiscineTab::nouvelleEntree, this, &LoisirstScreen::ouvrirNouvelleEntree);
             connect(piscine, &PiscineTab::sortie, this, &LoisirstScreen::ouvrirSortie);
             piscine->presents()->setCartes(_etats->presents(_acces));
             return piscine;
         },
         [this] {
             auto *jeux = new SalleJeuTab;
             jeux->setDonnees(_equipements, _etats->jeuxEnVoi(), _etats->jeuxEnregistrement());
             connect(jeux, &SalleJeuTab::reserver, this, &LoisirstScreen::ouvrirReservation);
             connect(jeux, &SalleJeuTab::terminer, this, &LoisirstScreen::ouvrirFinSession);
             jeux->setSessions(_etats->sessions(_reservations, _equipements));
             return jeux;
         }},
        [this](bool silent) { Async::run(this, _lire(silent)); }, this);
    for (int onglet = 0; onglet < _onglets->count(); ++onglet)
        setPageOnglet(onglet, _onglets->page(onglet));
    // An entry or a booking whose reply was lost is settled by the list read again: the desk is told, and
    // the next one is planned on the list as it then shows.
    _onglets->page(OngletPiscine)->settlesWritesUnder([this] {
        return QStringList{_service.prefixeEntrees()};
    });
    _onglets->page(OngletJeux)->settlesWritesUnder([this] {
        return QStringList{_service.prefixeReservations()};
    });
    // A booking settled so no longer says it is being recorded on its game's card.
    connect(_onglets->page(OngletJeux), &TabPage::writesSettled, this, &LoisirstScreen::_afficher);
    // The histories load by themselves, and start afresh on the last 7 days each time they are opened.
    setPageOnglet(2, new LazyPage([this] { return new HistoriquePiscineTab(this->auth()); },
                                  LazyPage::WhenHidden::Discard));
    setPageOnglet(3, new LazyPage([this] { return new HistoriqueJeuxTab(this->auth()); },
                                  LazyPage::WhenHidden::Discard));
    // Settlements still out or owed (a posting to a room above all) stand above every tab until done.
    if (auto *colonne = qobject_cast<QVBoxLayout *>(layout()))
        colonne->insertWidget(1, _creerReports());
    connect(&auth.runs(), &SessionRuns::changed, this, &LoisirstScreen::_suivreRuns);
    _charger();
}

QWidget *LoisirstScreen::_creerReports()
{
    auto *bar = new RunsBar(
        auth().runs(), LoisirstService::module,
        {.decrire =
             [this](const SessionRuns::Run &run) {
                 const double montant = run.data.value(u"montant").toDouble();
                 if (!FacturationService::horsFolio(run))
                     return RunsBar::ligneReport(run, run.data.value(u"quoi").toString(), montant);
                 return RunsBar::ligneHorsFolio(run, objetHorsFolio(run), montant,
                                                RunsBar::confirmateur(auth()));
             },
         .suffixe = [](const SessionRuns::Run &run) { return QString(run.key).replace(u':', u'_'); },
         .reprendre = [this](const SessionRuns::Run &run,
                             SessionRuns::Mode mode) { Async::run(this, _reprendre(run.key, mode)); },
         .regler = [this](const SessionRuns::Run &run) { _reglerHorsFolio(run); }},
        this);
    bar->setObjectName(u"reglementsEnSuspens"_s);
    return bar;
}

// A run that ended has changed what the server holds (a visitor gone, a game free): read it again, quietly.
void LoisirstScreen::_suivreRuns()
{
    const bool relire = _etats->suivreRuns();
    _afficher();
    if (relire)
        Async::run(this, _lire(true));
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
    if (auto *piscine = qobject_cast<PiscineTab *>(vue(OngletPiscine)))
        piscine->presents()->setCartes(_etats->presents(_acces));
    if (auto *jeux = qobject_cast<SalleJeuTab *>(vue(OngletJeux))) {
        jeux->setDonnees(_equipements, _etats->jeuxEnVoi(), _etats->jeuxEnregistrement());
        jeux->setSessions(_etats->sessions(_reservations, _equipements));
    }
    _etats->suivreHoraires(_reservations);
}

void LoisirstScreen::_charger()
{
    Async::run(this, _lire(false));
}

QCoro::Task<> LoisirstScreen::_lire(bool silent)
{
    const int ticket = _onglets->start(silent);
    if (!silent) {
        _charge = false;
        _afficher();
    }
    // The hotel's identity only names the tickets: without it they take the workstation's settings.
    ParametresService parametres(auth());
    QCoro::Task<Api::Checked<ConfigHotel>> config =
        Api::checkedReadOrError<ConfigHotel>([&] { return parametres.getConfig(); });
    // A service of this load's own: "Réessayer" right after a failure fetches afresh instead of being
    // handed the failed fetch the screen's service keeps for a moment.
    LoisirstService service(auth());
    QPointer<LoisirstScreen> self(this);
    LectureLoisirs lu = co_await lireLoisirs(service);
    const Api::Checked<ConfigHotel> configLue = co_await std::move(config);
    if (!self || !_onglets->isLatest(ticket))
        co_return;
    // What could not be read is not taken for empty lists or the default tariffs: a read that fails keeps
    // what the screen held (a quiet one keeps it on screen, and the message bar says why).
    garderLu(_acces, lu.acces);
    garderLu(_equipements, lu.equipements);
    garderLu(_reservations, lu.reservations);
    garderLu(_tarifs, lu.tarifs);
    // The hotel's identity falls back to the default (the tickets then take the workstation's) only when
    // none was ever read: the settings answered without it, or not at all.
    if (configLue.value)
        _config = *configLue.value;
    else if (!_config)
        _config = ConfigHotel{};
    if (!lu.acces.failed() || !silent)
        _charge = !lu.acces.failed();
    // The records whose id the desk could not learn are in the lists read again, with their ids.
    _etats->idsLus(idsDe(_acces) + idsDe(_reservations));
    // No entry is taken on tariffs that could not be read, no visitor is listed from entries that could
    // not be read; no game is offered from a list that could not be read, nor booked against bookings
    // that could not be read. Each fails its own tab only.
    const QList<std::optional<QString>> echecs{Api::firstFailure(lu.tarifs, lu.acces),
                                               Api::firstFailure(lu.equipements, lu.reservations)};
    _onglets->showOutcome(echecs, silent);
    _afficher();
    // A list read as it is shown now settles what was left unknown on it.
    for (const int onglet : {OngletPiscine, OngletJeux})
        if (!echecs.at(onglet))
            _onglets->page(onglet)->settlePendingWrites();
}

NouvelleEntreeDialog *LoisirstScreen::ouvrirNouvelleEntree()
{
    auto *dialog = new NouvelleEntreeDialog(
        _tarifs, [this] { return _service.getChambresOccupees(); }, [this] { return _acces; },
        [this](AccesPiscine acces, QList<AccesPiscine> montrees) {
            return _enregistrerEntree(std::move(acces), std::move(montrees), false);
        },
        [this](AccesPiscine acces, QList<AccesPiscine> montrees) {
            return _enregistrerEntree(std::move(acces), std::move(montrees), true);
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &NouvelleEntreeDialog::enregistree, this, &LoisirstScreen::_onNouvelleEntree);
    dialog->open();
    return dialog;
}

ReservationJeuDialog *LoisirstScreen::ouvrirReservation(const EquipementLoisir &equipement)
{
    AuthService *session = &auth();
    auto *dialog = new ReservationJeuDialog(
        equipement, _reservations, [this] { return _service.getChambresOccupees(); },
        {.relire = [session] { return relireReservationsJeux(session); },
         .enregistrer =
             [this](ReservationLoisir r, QList<ReservationLoisir> montrees) {
                 return _enregistrerReservation(std::move(r), std::move(montrees), false);
             },
         .verifier =
             [this](ReservationLoisir r, QList<ReservationLoisir> montrees) {
                 return _enregistrerReservation(std::move(r), std::move(montrees), true);
             },
         .enSuspens = [this] { return _service.reservationsEnSuspens(); }},
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ReservationJeuDialog::enregistree, this, &LoisirstScreen::_onNouvelleReservation);
    dialog->open();
    return dialog;
}

// The entries shown before this one is sent are earlier visits: the server's id of this one is not among
// them.
QCoro::Task<LoisirstService::Enregistrement>
LoisirstScreen::_enregistrerEntree(AccesPiscine acces, QList<AccesPiscine> montrees, bool verifier)
{
    QPointer<LoisirstScreen> self(this);
    QCoro::Task<LoisirstService::Enregistrement> entree =
        verifier ? _service.verifierEntree(std::move(acces), std::move(montrees))
                 : _service.enregistrerEntreeAvecId(std::move(acces), std::move(montrees));
    const LoisirstService::Enregistrement issue = co_await std::move(entree);
    if (self)
        _apresEnregistrement(issue.issue);
    co_return issue;
}

// The game is greyed while its booking is on its way; its card says it is being recorded until its outcome
// is known.
QCoro::Task<LoisirstService::Enregistrement>
LoisirstScreen::_enregistrerReservation(ReservationLoisir reservation, QList<ReservationLoisir> montrees,
                                        bool verifier)
{
    const int equipement = reservation.equipementId;
    _etats->envoiCommence(equipement);
    _afficher();
    QPointer<LoisirstScreen> self(this);
    QCoro::Task<LoisirstService::Enregistrement> creation =
        verifier ? _service.verifierReservation(std::move(reservation), std::move(montrees))
                 : _service.creerReservationAvecId(std::move(reservation), std::move(montrees));
    const LoisirstService::Enregistrement issue = co_await std::move(creation);
    if (self) {
        _etats->envoiFini(equipement);
        _afficher();
        _apresEnregistrement(issue.issue);
    }
    co_return issue;
}

// The server holds something the desk has not seen: an earlier attempt found recorded, or this one found
// without its reply (recorded under the name as the server keeps it). It is read again, quietly.
void LoisirstScreen::_apresEnregistrement(const Api::WriteOutcome &issue)
{
    if (issue.earlierRecorded || (issue.done() && !issue.reply))
        Async::run(this, _lire(true));
}

void LoisirstScreen::_onNouvelleEntree(const AccesPiscine &acces, bool idServeur)
{
    AccesPiscine garde = acces;
    garde.statut = u"present"_s;
    garde.heureSortie.reset();
    garde.modeReglement.reset();
    if (!idServeur)
        _etats->sansIdServeur(garde.id);
    placer(_acces, garde, true);
    _afficher();
    MessageBar::show(this, u"Entrée enregistrée pour "_s + acces.clientNom, AppTheme::pool());
    _afficherReservationPiscine(garde);
}

void LoisirstScreen::_onNouvelleReservation(const ReservationLoisir &reservation, bool idServeur)
{
    const auto equipement =
        std::find_if(_equipements.begin(), _equipements.end(),
                     [&reservation](const EquipementLoisir &e) { return e.id == reservation.equipementId; });
    if (equipement != _equipements.end())
        equipement->disponible = false;
    if (!idServeur)
        _etats->sansIdServeur(reservation.id);
    placer(_reservations, reservation, false);
    _afficher();
    MessageBar::show(this, u"Réservation confirmée pour "_s + reservation.clientNom, MessageBar::Success);
    _afficherReservationJeu(reservation);
}

TicketDialog *LoisirstScreen::_afficherTicket(char16_t icone, PdfBuilder apercu,
                                              TicketDialog::Impression imprimer, const QString &fichier,
                                              const QString &titre)
{
    auto *dialog = new TicketDialog(icone, std::move(apercu), std::move(imprimer), fichier, titre, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

TicketDialog *LoisirstScreen::_afficherReservationPiscine(const AccesPiscine &acces)
{
    if (!_config)
        return nullptr;
    const ConfigHotel config = *_config;
    const QString adresse = _hotelAdresse();
    return _afficherTicket(
        MaterialIcons::pool,
        [acces, config, adresse] {
            return Api::done(TicketPrinterService::apercuReservationPiscinePdf(
                acces, config, config.devise, adresse, config.nom, config.telephone));
        },
        [acces, config] {
            return TicketPrinterService::imprimerReservationPiscine(acces, config, config.devise, config.nom,
                                                                    config.telephone);
        },
        u"reservation_piscine_%1.pdf"_s.arg(acces.id), u"Ticket piscine — "_s + acces.clientNom);
}

TicketDialog *LoisirstScreen::_afficherReservationJeu(const ReservationLoisir &reservation)
{
    if (!_config)
        return nullptr;
    const ConfigHotel config = *_config;
    const QString adresse = _hotelAdresse();
    return _afficherTicket(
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
        u"Ticket %1 — %2"_s.arg(reservation.equipementNom, reservation.clientNom));
}

ReglementLoisirDialog *LoisirstScreen::ouvrirSortie(qint64 accesId)
{
    const auto acces = std::find_if(_acces.cbegin(), _acces.cend(), [accesId](const AccesPiscine &a) {
        return a.id == accesId && a.statut == u"present";
    });
    // Settled only under the server's id, and only while the session holds nothing for it.
    if (acces == _acces.cend() || !_etats->etat(accesId, LoisirstService::cleSortie(accesId)).isEmpty())
        return nullptr;
    const AccesPiscine a = *acces;
    QList<std::pair<QString, QString>> lignes{{u"Client"_s, a.clientNom},
                                              {u"Visiteur"_s, TypeVisiteur::de(a.typeClient).label}};
    if (a.chambreNumero && !a.chambreNumero->isEmpty())
        lignes.append({u"Chambre"_s, *a.chambreNumero});
    lignes.append({u"Entrée"_s, heureCourteLoisirs(a.heureEntree)});
    lignes.append({u"Durée"_s, a.dureeLabel()});
    const bool resident = a.reservationId && a.chambreNumero && !a.chambreNumero->isEmpty();
    auto *dialog = new ReglementLoisirDialog(
        {.titre = u"Sortie de la piscine"_s,
         .icone = MaterialIcons::pool,
         .accent = AppTheme::pool(),
         .action = a.tarif > 0 ? u"Encaisser la sortie"_s : u"Valider la sortie"_s,
         .lignes = lignes,
         .montant = a.tarif,
         .chambreNumero = resident ? a.chambreNumero : std::nullopt},
        [this, a](std::optional<QString> mode) {
            _etats->reglementLance(LoisirstService::cleSortie(a.id));
            return _service.reglerSortie(a, std::move(mode));
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ReglementLoisirDialog::regle, this,
            [this, accesId](const LoisirstService::Reglement &issue, const std::optional<QString> &mode) {
                _onSortie(accesId, issue, mode);
            });
    dialog->open();
    return dialog;
}

ReglementLoisirDialog *LoisirstScreen::ouvrirFinSession(qint64 reservationId)
{
    const auto it = std::find_if(
        _reservations.cbegin(), _reservations.cend(),
        [reservationId](const ReservationLoisir &r) { return r.id == reservationId && r.estActive(); });
    if (it == _reservations.cend() ||
        !_etats->etat(reservationId, LoisirstService::cleFinSession(reservationId)).isEmpty())
        return nullptr;
    const ReservationLoisir r = *it;
    // Drawn in its game's colour and icon (a game no longer listed: the generic ones).
    EquipementLoisir jeu;
    for (const EquipementLoisir &e : std::as_const(_equipements))
        if (e.id == r.equipementId)
            jeu = e;
    QList<std::pair<QString, QString>> lignes{{u"Client"_s, r.clientNom}, {u"Jeu"_s, r.equipementNom}};
    if (r.chambreNumero && !r.chambreNumero->isEmpty())
        lignes.append({u"Chambre"_s, *r.chambreNumero});
    lignes.append(
        {u"Créneau"_s,
         u"%1 – %2 (%3 h)"_s.arg(heureCourteLoisirs(r.debut), heureCourteLoisirs(r.fin)).arg(r.nbHeures())});
    const bool resident = r.reservationId && r.chambreNumero && !r.chambreNumero->isEmpty();
    auto *dialog = new ReglementLoisirDialog(
        {.titre = u"Terminer la session"_s,
         .icone = jeu.icone(),
         .accent = jeu.couleur(),
         .action = u"Terminer la session"_s,
         .lignes = lignes,
         .montant = r.tarif,
         .chambreNumero = resident ? r.chambreNumero : std::nullopt},
        [this, r](std::optional<QString> mode) {
            _etats->reglementLance(LoisirstService::cleFinSession(r.id));
            return _service.terminerSession(r, std::move(mode));
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(
        dialog, &ReglementLoisirDialog::regle, this,
        [this, reservationId](const LoisirstService::Reglement &issue, const std::optional<QString> &mode) {
            _onFinSession(reservationId, issue, mode);
        });
    dialog->open();
    return dialog;
}

void LoisirstScreen::_direReglement(const QString &cle, const QString &fait, const QString &client,
                                    const LoisirstService::Reglement &issue,
                                    const std::optional<QString> &mode, const std::optional<QString> &chambre)
{
    if (issue.dejaRegle) {
        QString texte = issue.reglement.message;
        if (issue.modeExistant)
            texte += u" ("_s + ModesPaiement::label(*issue.modeExistant) + u')';
        MessageBar::show(this, texte + u" pour "_s + client, MessageBar::Failure);
        return;
    }
    QString texte = fait + u" pour "_s + client;
    if (mode)
        texte += u" — "_s + ModesPaiement::label(*mode);
    if (issue.report && !issue.report->done()) {
        // Its guest gone before the posting: the amount stays owed, shown above the tabs until collected.
        const std::optional<SessionRuns::Run> reste = auth().runs().run(cle);
        const QString suite = reste && FacturationService::horsFolio(*reste)
                                  ? u" %1, mais absente de tout folio : %2"_s
                                  : u", mais le report sur la chambre %1 n'est pas confirmé : %2"_s;
        MessageBar::show(this, texte + suite.arg(chambre.value_or(QString()), issue.report->message),
                         MessageBar::Failure);
        return;
    }
    if (issue.report)
        texte += u" "_s + chambre.value_or(QString());
    MessageBar::show(this, texte, MessageBar::Success);
}

QCoro::Task<> LoisirstScreen::_reprendre(QString cle, SessionRuns::Mode mode)
{
    const std::optional<SessionRuns::Run> run = auth().runs().run(cle);
    if (!run)
        co_return;
    QPointer<LoisirstScreen> self(this);
    const LoisirstService::Reglement issue = co_await _service.reprendre(cle, mode);
    if (!self)
        co_return;
    const QJsonObject &d = run->data;
    const QString quoi = d.value(u"quoi").toString();
    const std::optional<QString> modeRun =
        d.contains(u"mode") ? std::optional(d.value(u"mode").toString()) : std::nullopt;
    if (issue.complet() || issue.dejaRegle) {
        _direReglement(cle, d.value(u"fait").toString(), d.value(u"client").toString(), issue, modeRun,
                       d.value(u"chambre").toString());
    } else if (auth().runs().run(cle)) {
        // Still held: the bar says what is left; the message why.
        const Api::WriteOutcome &reste = issue.report ? *issue.report : issue.reglement;
        const QString pourquoi = !reste.message.isEmpty() || !issue.report
                                     ? reste.message
                                     : u"report sur la chambre %1 non fait, réessayez le report"_s.arg(
                                           d.value(u"chambre").toString());
        MessageBar::show(this, quoi + u" : "_s + pourquoi, MessageBar::Failure);
    } else {
        // Read back and not recorded: nothing is owed, the settlement can be made again.
        MessageBar::show(this,
                         quoi + u" non enregistrée : le serveur n'en montre rien, vous pouvez la refaire"_s,
                         MessageBar::Failure);
    }
}

void LoisirstScreen::_reglerHorsFolio(const SessionRuns::Run &run)
{
    if (!_service.reglerHorsFolio(run.key)) {
        MessageBar::show(this, RunsBar::horsFolioNonConfirme, MessageBar::Failure);
        return;
    }
    MessageBar::show(this,
                     RunsBar::regleHorsFolio(run, objetHorsFolio(run), run.data.value(u"montant").toDouble(),
                                             RunsBar::confirmateur(auth())),
                     MessageBar::Success);
}

void LoisirstScreen::_onSortie(qint64 accesId, const LoisirstService::Reglement &issue,
                               const std::optional<QString> &mode)
{
    const auto acces = std::find_if(_acces.begin(), _acces.end(),
                                    [accesId](const AccesPiscine &a) { return a.id == accesId; });
    if (acces == _acces.end())
        return;
    acces->statut = u"sorti"_s;
    acces->heureSortie = Clock::now();
    acces->modeReglement = issue.dejaRegle ? issue.modeExistant : mode;
    const AccesPiscine sorti = *acces;
    _afficher();
    _direReglement(LoisirstService::cleSortie(accesId), u"Sortie enregistrée"_s, sorti.clientNom, issue, mode,
                   sorti.chambreNumero);
    if (issue.dejaRegle || !_config)
        return;
    const ConfigHotel config = *_config;
    const QString adresse = _hotelAdresse();
    _afficherTicket(
        MaterialIcons::pool,
        [sorti, config, adresse] {
            return Api::done(TicketPrinterService::apercuPiscinePdf(sorti, config, config.devise, adresse,
                                                                    config.nom, config.telephone));
        },
        [sorti, config] {
            return TicketPrinterService::imprimerPiscine(sorti, config, config.devise, config.nom,
                                                         config.telephone);
        },
        u"sortie_piscine_%1.pdf"_s.arg(sorti.id), u"Ticket piscine — "_s + sorti.clientNom);
}

void LoisirstScreen::_onFinSession(qint64 reservationId, const LoisirstService::Reglement &issue,
                                   const std::optional<QString> &mode)
{
    const auto it =
        std::find_if(_reservations.begin(), _reservations.end(),
                     [reservationId](const ReservationLoisir &r) { return r.id == reservationId; });
    if (it == _reservations.end())
        return;
    // Ended, the booking holds neither its game nor the rest of its slot.
    it->statut = u"termine"_s;
    it->modeReglement = issue.dejaRegle ? issue.modeExistant : mode;
    const ReservationLoisir terminee = *it;
    for (EquipementLoisir &e : _equipements)
        if (e.id == terminee.equipementId)
            e.disponible = true;
    _afficher();
    _direReglement(LoisirstService::cleFinSession(reservationId), u"Session terminée"_s, terminee.clientNom,
                   issue, mode, terminee.chambreNumero);
    if (issue.dejaRegle || !_config)
        return;
    const ConfigHotel config = *_config;
    const QString adresse = _hotelAdresse();
    _afficherTicket(
        MaterialIcons::sportsEsports,
        [terminee, config, adresse] {
            return Api::done(TicketPrinterService::apercuJeuPdf(config, config.devise, adresse, config.nom,
                                                                config.telephone, terminee));
        },
        [terminee, config] {
            return TicketPrinterService::imprimerJeu(config, config.devise, config.nom, config.telephone,
                                                     terminee);
        },
        u"session_jeu_%1.pdf"_s.arg(terminee.id),
        u"Ticket %1 — %2"_s.arg(terminee.equipementNom, terminee.clientNom));
}
