// Module 7: laundry orders, tariffs and history.
#include "screens/pressing/pressing_screen.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "documents/ticket_depot_pressing_pdf.h"
#include "screens/pressing/commandes/commande_detail_sheet.h"
#include "screens/pressing/commandes/commandes_pressing_tab.h"
#include "screens/pressing/historique/historique_pressing_tab.h"
#include "screens/pressing/nouvelle/nouvelle_commande_pressing_dialog.h"
#include "screens/pressing/tarifs/tarifs_tab.h"
#include "screens/shell/module_tab_bar.h"
#include "services/auth_service.h"
#include "services/parametres_service.h"
#include "services/session_runs.h"
#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/bottom_sheet.h"
#include "widgets/dialog_placement.h"
#include "widgets/loaded_tabs.h"
#include "widgets/message_bar.h"
#include "widgets/modes_paiement.h"
#include "widgets/pdf_preview.h"
#include "widgets/runs_bar.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
enum OngletPressing
{
    OngletCommandes = 0,
    OngletTarifs = 1,
};

struct LecturePressing
{
    QList<CommandePressing> commandes;
    QList<TarifPressing> tarifs;
};

// The orders and the price list share one fetch of the laundry aggregate.
QCoro::Task<LecturePressing> lirePressing(PressingService &service)
{
    auto commandes = service.getCommandes();
    auto tarifs = service.getTarifs();
    LecturePressing lecture;
    lecture.commandes = co_await std::move(commandes);
    lecture.tarifs = co_await std::move(tarifs);
    co_return lecture;
}

// What the orders tab, or a ticket, says when the hotel's settings could not be read.
QString echecParametres(const QString &raison)
{
    return u"Impossible de lire les paramètres de l'hôtel : "_s + raison;
}

// The deposit ticket of an order, on the hotel's settings read afresh for it. Settings that could not be
// read fail the ticket with the reason (the preview offers "Réessayer"): drawn on the defaults it would
// show a total without its tax, and neither the hotel's address nor its telephone.
QCoro::Task<QByteArray> ticketDepot(AuthService &session, CommandePressing commande,
                                    std::optional<QString> nomSession)
{
    ParametresService parametres(session);
    QCoro::Task<Api::Checked<ConfigHotel>> lecture =
        Api::checkedReadOrError<ConfigHotel>([&] { return parametres.getConfig(); });
    const Api::Checked<ConfigHotel> lue = co_await std::move(lecture);
    if (!lue.value)
        throw Api::ServerError(echecParametres(lue.error));
    const ConfigHotel &config = *lue.value;
    TicketPressingService::Hotel hotel;
    hotel.nom = !config.nom.isEmpty() ? config.nom : nomSession.value_or(u"Hotel"_s);
    if (hotel.nom.isEmpty())
        hotel.nom = u"Hotel"_s;
    QStringList adresse;
    for (const QString &partie : {config.adresse, config.ville})
        if (!partie.isEmpty())
            adresse.append(partie);
    hotel.adresse = adresse.join(u" - "_s);
    hotel.telephone = config.telephone;
    hotel.estRni = config.regimeFiscal.toUpper() == u"RNI";
    hotel.prixTtc = config.servicesPrixTtc;
    hotel.tauxTva = config.tvaAutres;
    co_return TicketPressingService::generer(commande, hotel);
}

qint64 commandeDe(const SessionRuns::Run &run)
{
    return run.data.value(u"commande_id").toInteger();
}

// How a settlement kept for an order reads, in the runs bar and on the order's sheet, and what it offers:
// nothing while it is out, a check when its outcome is unknown, the step owed (the mark of a billing whose
// line the folio holds, or its posting).
RunsBar::Ligne ligneReglement(const SessionRuns::Run &run)
{
    const QJsonObject &d = run.data;
    const QString client = d.value(u"client").toString();
    QString quoi = u"Commande "_s + TicketPressingService::code(commandeDe(run));
    if (!client.isEmpty())
        quoi += u" ("_s + client + u')';
    const QString somme = Formatters::montant(d.value(u"montant").toDouble());
    const QString chambre = d.value(u"chambre").toString();
    const bool livraison = PressingService::estLivraison(run);
    QString etape = run.step.toLower();
    if (livraison)
        etape = u"livraison (%1)"_s.arg(ModesPaiement::label(d.value(u"mode").toString()));
    else if (etape.isEmpty())
        etape = u"facturation sur la chambre "_s + chambre;
    switch (run.state) {
    case SessionRuns::State::InFlight:
        return {u"%1 — %2 en cours…"_s.arg(quoi, etape), RunsBar::Action::Aucune};
    case SessionRuns::State::Unknown:
        return {u"%1 — %2 %3 (%4) : %5"_s.arg(quoi, etape, livraison ? u"non confirmée"_s : u"non confirmé"_s,
                                              somme, run.message),
                RunsBar::Action::Verifier};
    case SessionRuns::State::Owed:
        break;
    }
    if (livraison)
        return {u"%1 — livraison non faite : %2"_s.arg(quoi, run.message), RunsBar::Action::Aucune};
    if (chambre.isEmpty())
        return {u"%1 non marquée facturée (%2)"_s.arg(quoi, somme), RunsBar::Action::Reessayer};
    if (d.value(u"report").toObject().value(u"fait").toBool())
        return {
            u"%1 portée sur le folio chambre %2 (%3), mais non marquée facturée"_s.arg(quoi, chambre, somme),
            RunsBar::Action::Reessayer};
    return {u"%1 non reportée sur la chambre %2 (%3)"_s.arg(quoi, chambre, somme),
            RunsBar::Action::Reessayer};
}
} // namespace

PressingScreen::PressingScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Pressing, ongletInitial, std::move(pageKey), parent)
    , _service(auth)
{
    setObjectName(u"pressingScreen"_s);
    _onglets = new LoadedTabs(
        {[this] {
             auto *commandes = new CommandesPressingTab(_commandes);
             connect(commandes, &CommandesPressingTab::nouvelleCommande, this,
                     &PressingScreen::_showNouvelleCommande);
             connect(commandes, &CommandesPressingTab::commandeChoisie, this, &PressingScreen::_showDetail);
             return commandes;
         },
         [this] { return new TarifsTab(_tarifs); }},
        [this](bool silent) { _charger(silent); }, this);
    for (const SessionRuns::Run &run : auth.runs().runs(PressingService::module))
        _reglements.insert(commandeDe(run));
    connect(&auth.runs(), &SessionRuns::changed, this, &PressingScreen::_suivreReglements);
    for (int onglet = 0; onglet < _onglets->count(); ++onglet)
        setPageOnglet(onglet, _onglets->page(onglet));
    // A deposit whose reply was lost is settled by the orders read again: the desk is told, and the next
    // one is planned on the orders as they then show.
    _onglets->page(OngletCommandes)->settlesWritesUnder([this] {
        return QStringList{_service.prefixeDepots()};
    });
    // The history loads by itself, and starts afresh on the last 7 days each time it is opened.
    setPageOnglet(2, new LazyPage([this] { return new HistoriquePressingTab(this->auth()); },
                                  LazyPage::WhenHidden::Discard));
    // The settlements the session still runs or keeps stand above every tab until they are settled.
    if (auto *colonne = qobject_cast<QVBoxLayout *>(layout()))
        colonne->insertWidget(1, _creerReglements());
    _charger();
}

QWidget *PressingScreen::_creerReglements()
{
    auto *bar =
        new RunsBar(auth().runs(), PressingService::module,
                    {.decrire = ligneReglement,
                     .suffixe = [](const SessionRuns::Run &run) { return QString::number(commandeDe(run)); },
                     .reprendre =
                         [this](const SessionRuns::Run &run, SessionRuns::Mode mode) {
                             Async::run(this, _reprendre(commandeDe(run), mode));
                         }},
                    this);
    bar->setObjectName(u"reglementsPressing"_s);
    return bar;
}

PressingScreen::~PressingScreen() = default;

TabPage *PressingScreen::page(int onglet) const
{
    return _onglets->page(onglet);
}

QWidget *PressingScreen::vue(int onglet) const
{
    return _onglets->view(onglet);
}

int PressingScreen::_nbActives() const
{
    return int(std::count_if(_commandes.cbegin(), _commandes.cend(),
                             [](const CommandePressing &c) { return c.statut != u"livre"; }));
}

int PressingScreen::_nbPretes() const
{
    return int(std::count_if(_commandes.cbegin(), _commandes.cend(),
                             [](const CommandePressing &c) { return c.statut == u"pret"; }));
}

CommandePressing *PressingScreen::_trouver(qint64 id)
{
    const auto it = std::find_if(_commandes.begin(), _commandes.end(),
                                 [id](const CommandePressing &c) { return c.id == id; });
    return it == _commandes.end() ? nullptr : &*it;
}

void PressingScreen::_afficher()
{
    barreOnglets()->setBadges(OngletCommandes, {{_charge ? _nbActives() : 0, AppTheme::pending()},
                                                {_charge ? _nbPretes() : 0, AppTheme::positive()}});
    if (auto *commandes = qobject_cast<CommandesPressingTab *>(vue(OngletCommandes)))
        commandes->rafraichir();
}

void PressingScreen::_charger(bool silent)
{
    Async::run(this, _lire(silent));
}

QCoro::Task<> PressingScreen::_lire(bool silent)
{
    const int ticket = _onglets->start(silent);
    // A quiet read keeps what is shown until its answer replaces it.
    if (!silent) {
        _charge = false;
        _afficher();
    }
    // Each read is watched alone. The hotel's settings say whether the laundry's prices hold their tax: a
    // delivery taken without them would be collected before tax, so the orders do not show until they
    // are read; the price list shows whatever became of them.
    ParametresService parametres(auth());
    QCoro::Task<Api::Checked<ConfigHotel>> config =
        Api::checkedReadOrError<ConfigHotel>([&] { return parametres.getConfig(); });
    // A service of this load's own: "Réessayer" right after a failure fetches afresh.
    PressingService service(auth());
    QCoro::Task<Api::Checked<LecturePressing>> pressing =
        Api::checkedReadOrError<LecturePressing>([&] { return lirePressing(service); });
    QPointer<PressingScreen> self(this);
    Api::Checked<LecturePressing> lu = co_await std::move(pressing);
    Api::Checked<ConfigHotel> configLue = co_await std::move(config);
    if (!self || !_onglets->isLatest(ticket))
        co_return;
    if (lu.value) {
        _commandes = std::move(lu.value->commandes);
        _tarifs = std::move(lu.value->tarifs);
    }
    if (configLue.value)
        _config = std::move(*configLue.value);
    else
        configLue.error = echecParametres(configLue.error);
    const bool lue = !lu.failed() && !configLue.failed();
    // A quiet read that failed leaves the orders shown as they were.
    if (lue || !silent)
        _charge = lue;
    _onglets->showOutcome({Api::firstFailure(lu, configLue), Api::firstFailure(lu)}, silent);
    _afficher();
    // The orders read as they are shown now settle a deposit left unknown.
    if (_charge)
        _onglets->page(OngletCommandes)->settlePendingWrites();
}

void PressingScreen::_showNouvelleCommande()
{
    auto *dialog = new NouvelleCommandePressingDialog(
        _tarifs, [this] { return _service.getChambresOccupees(); }, [this] { return _commandes; },
        [this](CommandePressing commande, QList<CommandePressing> montrees) {
            return _onNouvelleCommande(std::move(commande), std::move(montrees), false);
        },
        [this](CommandePressing commande, QList<CommandePressing> montrees) {
            return _onNouvelleCommande(std::move(commande), std::move(montrees), true);
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Most of the window's height, the price list being the long part of the form; never more than the
    // screen holds, so that "Enregistrer" stays above its foot.
    DialogPlacement::fit(dialog, QSize(dialog->sizeHint().width(),
                                       std::max(dialog->sizeHint().height(), window()->height() * 9 / 10)));
    dialog->open();
}

void PressingScreen::_showDetail(qint64 id)
{
    const CommandePressing *commande = _trouver(id);
    // The delivery's tax recap needs the hotel's settings as read: no sheet opens without them.
    if (!commande || !_config)
        return;
    auto *fiche = new CommandeDetailSheet(
        *commande, [this] { return _service.getChambresOccupees(); }, _config, _reglement(id));
    BottomSheet *sheet = BottomSheet::open(this, fiche);
    const QPointer<BottomSheet> garde(sheet);
    const auto fermer = [garde] {
        if (garde)
            garde->dismiss();
    };
    connect(fiche, &CommandeDetailSheet::changerStatut, this,
            [this, id, fermer](const QString &statut, const std::optional<QString> &mode) {
                fermer();
                Async::run(this, changerStatut(id, statut, mode));
            });
    connect(fiche, &CommandeDetailSheet::facturerChambre, this,
            [this, id, fermer](const ChambreOccupee &chambre) {
                fermer();
                Async::run(this, facturerChambre(id, chambre));
            });
    connect(fiche, &CommandeDetailSheet::reprendre, this, [this, id, fermer](SessionRuns::Mode mode) {
        fermer();
        Async::run(this, _reprendre(id, mode));
    });
    connect(fiche, &CommandeDetailSheet::imprimerTicket, this, [this, id, fermer] {
        fermer();
        if (const CommandePressing *c = _trouver(id))
            _imprimerTicket(*c);
    });
}

QCoro::Task<Api::Creation> PressingScreen::_onNouvelleCommande(CommandePressing commande,
                                                               QList<CommandePressing> montrees,
                                                               bool verifier)
{
    QPointer<PressingScreen> self(this);
    QCoro::Task<Api::Creation> envoi = verifier
                                           ? _service.verifierCreation(commande, std::move(montrees))
                                           : _service.creerCommandeUneFois(commande, std::move(montrees));
    const Api::Creation creation = co_await std::move(envoi);
    // An earlier order of the client the server recorded in its place: the list read again shows it, and
    // the next press is planned on it.
    if (self && creation.issue.earlierRecorded)
        _charger();
    if (!self || !creation.issue.done())
        co_return creation;
    if (!creation.id) {
        // Recorded, but its id is not known here: the list read again shows it.
        MessageBar::show(this, u"Commande enregistrée — "_s + commande.clientNom, MessageBar::Success);
        _charger();
        co_return creation;
    }
    CommandePressing enregistree = commande;
    enregistree.id = *creation.id;
    enregistree.statut = u"depose"_s;
    enregistree.factureeChambre = false;
    enregistree.dateLivraison.reset();
    enregistree.modeReglement.reset();
    enregistree.montantTotal.reset();
    _commandes.prepend(enregistree);
    _afficher();
    QString message = u"Commande enregistrée — "_s + enregistree.clientNom;
    if (!enregistree.chambreNumero.isEmpty())
        message += u" (Ch. "_s + enregistree.chambreNumero + u')';
    MessageBar::show(this, message, MessageBar::Success);
    _imprimerTicket(enregistree);
    co_return creation;
}

QCoro::Task<> PressingScreen::changerStatut(qint64 id, QString statut, std::optional<QString> mode)
{
    if (statut == u"livre") {
        const CommandePressing *commande = _trouver(id);
        if (!commande || !mode || _occupee(id))
            co_return;
        const PressingService::Livraison livraison{
            .id = id, .mode = *mode, .client = commande->clientNom, .montant = commande->total()};
        SessionRuns::Run depart{.key = PressingService::cleRun(id),
                                .data = {{u"nature"_s, u"livraison"_s}, {u"commande_id"_s, id}}};
        QCoro::Task<Api::WriteOutcome> envoi = _service.livrer(livraison);
        co_await _regler(std::move(depart), std::move(envoi));
        co_return;
    }
    QPointer<PressingScreen> self(this);
    const ResultatPaiement resultat = co_await _service.changerStatut(id, statut, mode);
    if (!self)
        co_return;
    if (!resultat.success) {
        MessageBar::show(this, u"Erreur : impossible de changer le statut"_s, MessageBar::Failure);
        co_return;
    }
    _statutChange(id, statut);
}

// The server took the change: the order follows it in the list, and the user is told.
void PressingScreen::_statutChange(qint64 id, const QString &statut)
{
    if (CommandePressing *c = _trouver(id)) {
        c->statut = statut;
        if (statut == u"livre")
            c->dateLivraison = Clock::now();
    }
    _afficher();
    if (statut == u"en_traitement")
        MessageBar::show(this, u"Traitement démarré"_s, AppTheme::info());
    else if (statut == u"pret")
        MessageBar::show(this, u"Marqué prêt — client à notifier"_s, MessageBar::Success);
    else if (statut == u"livre")
        MessageBar::show(this, u"Livré au client ✓"_s, MessageBar::Success);
    else
        MessageBar::show(this, u"Statut mis à jour"_s, AppTheme::info());
}

// The billing is a run of the session (PressingService::facturerChambre): it goes on to the mark when this
// screen is gone, and the laundry's next screen shows where it stands.
QCoro::Task<> PressingScreen::facturerChambre(qint64 id, ChambreOccupee chambre)
{
    const CommandePressing *commande = _trouver(id);
    if (!commande || commande->factureeChambre || _occupee(id))
        co_return;
    const PressingService::Facturation facturation{
        .id = id,
        .chambre = chambre,
        .description = u"Pressing — %1 (%2)"_s.arg(
            commande->clientNom, TicketPressingService::libelleService(commande->typeService)),
        .montant = commande->total(),
        .client = commande->clientNom};
    SessionRuns::Run depart{.key = PressingService::cleRun(id),
                            .data = {{u"nature"_s, u"facturation"_s},
                                     {u"commande_id"_s, id},
                                     {u"chambre"_s, chambre.chambreNumero}}};
    QCoro::Task<Api::WriteOutcome> envoi = _service.facturerChambre(facturation);
    co_await _regler(std::move(depart), std::move(envoi));
}

// A settlement left half-way: a check reads the server back and sends nothing; a step owed is sent.
QCoro::Task<> PressingScreen::_reprendre(qint64 id, SessionRuns::Mode mode)
{
    if (_enCours.contains(id))
        co_return;
    std::optional<SessionRuns::Run> run = auth().runs().run(PressingService::cleRun(id));
    if (!run || auth().runs().inFlight(run->key))
        co_return;
    QCoro::Task<Api::WriteOutcome> envoi = _service.reprendre(id, mode);
    co_await _regler(std::move(*run), std::move(envoi));
}

QCoro::Task<> PressingScreen::_regler(SessionRuns::Run depart, QCoro::Task<Api::WriteOutcome> envoi)
{
    const qint64 id = commandeDe(depart);
    QPointer<PressingScreen> self(this);
    _enCours.insert(id);
    const Api::WriteOutcome issue = co_await std::move(envoi);
    if (!self)
        co_return;
    _enCours.remove(id);
    _direReglement(depart, issue);
}

void PressingScreen::_direReglement(const SessionRuns::Run &reglement, const Api::WriteOutcome &issue)
{
    const qint64 id = commandeDe(reglement);
    const bool livraison = PressingService::estLivraison(reglement);
    const QString chambre = reglement.data.value(u"chambre").toString();
    const std::optional<SessionRuns::Run> reste = auth().runs().run(PressingService::cleRun(id));
    if (issue.done()) {
        if (livraison) {
            _statutChange(id, u"livre"_s);
            return;
        }
        if (CommandePressing *c = _trouver(id))
            c->factureeChambre = true;
        _afficher();
        MessageBar::show(this, u"Facturé sur le folio chambre "_s + chambre,
                         AppTheme::catalogueColor(u"pressing"));
    } else if (issue.unknown()) {
        _afficher();
        MessageBar::show(this,
                         (livraison ? u"Livraison non confirmée : "_s : u"Facturation non confirmée : "_s) +
                             issue.message,
                         MessageBar::Failure);
    } else if (PressingService::regleeAilleurs(issue)) {
        // The server holds another settlement of the order than the list shown: it is read again.
        MessageBar::show(this, issue.message, MessageBar::Failure);
        _charger();
    } else if (reste && !livraison && !chambre.isEmpty() &&
               reste->data.value(u"report").toObject().value(u"fait").toBool()) {
        // The folio holds the line: taking the billing up again only marks the order.
        _afficher();
        MessageBar::show(
            this,
            u"Posté sur le folio chambre %1, mais la commande n'a pas pu être marquée facturée : %2"_s.arg(
                chambre, issue.message.isEmpty() ? u"réessayez"_s : issue.message),
            MessageBar::Failure);
    } else {
        _afficher();
        const QString raison = issue.message.isEmpty() ? QString() : u" — "_s + issue.message;
        MessageBar::show(this,
                         (livraison ? u"Erreur : impossible de changer le statut"_s
                                    : u"Erreur : impossible de facturer sur le folio"_s) +
                             raison,
                         MessageBar::Failure);
    }
}

// A settlement that ended while this screen showed it (started by a screen since gone): the list is read
// again, since only the server knows how it ended.
void PressingScreen::_suivreReglements()
{
    QSet<qint64> gardes;
    for (const SessionRuns::Run &run : auth().runs().runs(PressingService::module))
        gardes.insert(commandeDe(run));
    // One this screen awaits is told by its own outcome.
    const bool finie = !(_reglements - gardes - _enCours).isEmpty();
    _reglements = gardes;
    if (finie && _charge)
        _charger();
    else
        _afficher();
}

bool PressingScreen::_occupee(qint64 id) const
{
    return _enCours.contains(id) || auth().runs().run(PressingService::cleRun(id)).has_value();
}

std::optional<CommandeDetailSheet::Reglement> PressingScreen::_reglement(qint64 id) const
{
    const std::optional<SessionRuns::Run> run = auth().runs().run(PressingService::cleRun(id));
    if (!run)
        return std::nullopt;
    const RunsBar::Ligne ligne = ligneReglement(*run);
    return CommandeDetailSheet::Reglement{.texte = ligne.texte, .action = ligne.action};
}

void PressingScreen::_imprimerTicket(const CommandePressing &commande)
{
    AuthService &session = auth();
    const std::optional<QString> nomSession = session.hotelNom();
    PdfBuilder constructeur = [&session, commande, nomSession] {
        return ticketDepot(session, commande, nomSession);
    };
    Async::run(this,
               ouvrirApercuPdf(
                   this, std::move(constructeur), u"ticket_pressing_%1.pdf"_s.arg(commande.id),
                   u"Ticket — %1  (%2)"_s.arg(commande.clientNom, TicketPressingService::code(commande.id))));
}
