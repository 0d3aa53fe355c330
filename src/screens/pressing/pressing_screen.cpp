// Module 7: laundry orders, tariffs and history.
#include "screens/pressing/pressing_screen.h"

#include "base/clock.h"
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
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/bottom_sheet.h"
#include "widgets/dialog_placement.h"
#include "widgets/loaded_tabs.h"
#include "widgets/message_bar.h"
#include "widgets/pdf_preview.h"
#include "widgets/tab_page.h"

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
        [this] { _charger(); }, this);
    for (const SessionRuns::Run &run : auth.runs().runs(PressingService::module))
        _facturations.insert(run.data.value(u"commande_id").toInteger());
    connect(&auth.runs(), &SessionRuns::changed, this, &PressingScreen::_suivreFacturations);
    for (int onglet = 0; onglet < _onglets->count(); ++onglet)
        setPageOnglet(onglet, _onglets->page(onglet));
    // The history loads by itself, and starts afresh on the last 7 days each time it is opened.
    setPageOnglet(2, new LazyPage([this] { return new HistoriquePressingTab(this->auth()); },
                                  LazyPage::WhenHidden::Discard));
    _charger();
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

void PressingScreen::_charger()
{
    Async::run(this, _lire());
}

QCoro::Task<> PressingScreen::_lire()
{
    const int ticket = _onglets->start(false);
    _charge = false;
    _afficher();
    ParametresService parametres(auth());
    QCoro::Task<ConfigHotel> config = parametres.getConfig();
    // A service of this load's own: "Réessayer" right after a failure fetches afresh.
    PressingService service(auth());
    QPointer<PressingScreen> self(this);
    std::optional<LecturePressing> lu =
        co_await _onglets->lire<LecturePressing>(ticket, false, [&] { return lirePressing(service); });
    ConfigHotel configLue = co_await std::move(config);
    if (!self || !lu || !_onglets->isLatest(ticket))
        co_return;
    _commandes = std::move(lu->commandes);
    _tarifs = std::move(lu->tarifs);
    _config = std::move(configLue);
    _charge = true;
    _onglets->showContent();
    _afficher();
}

void PressingScreen::_showNouvelleCommande()
{
    auto *dialog = new NouvelleCommandePressingDialog(
        _tarifs, _service.getChambresOccupees(),
        [this](CommandePressing commande) { return _onNouvelleCommande(std::move(commande), false); },
        [this](CommandePressing commande) { return _onNouvelleCommande(std::move(commande), true); }, this);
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
    if (!commande)
        return;
    auto *fiche = new CommandeDetailSheet(
        *commande, [this] { return _service.getChambresOccupees(); }, _config, _suite(id));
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
    connect(fiche, &CommandeDetailSheet::verifierLivraison, this, [this, id, fermer] {
        fermer();
        Async::run(this, _verifierLivraison(id));
    });
    connect(fiche, &CommandeDetailSheet::reprendreFacturation, this, [this, id, fermer] {
        fermer();
        Async::run(this, _reprendreFacturation(id, SessionRuns::Mode::Attempt));
    });
    connect(fiche, &CommandeDetailSheet::verifierFacturation, this, [this, id, fermer] {
        fermer();
        Async::run(this, _reprendreFacturation(id, SessionRuns::Mode::Check));
    });
    connect(fiche, &CommandeDetailSheet::imprimerTicket, this, [this, id, fermer] {
        fermer();
        if (const CommandePressing *c = _trouver(id))
            _imprimerTicket(*c);
    });
}

QCoro::Task<Api::Creation> PressingScreen::_onNouvelleCommande(CommandePressing commande, bool verifier)
{
    QPointer<PressingScreen> self(this);
    QCoro::Task<Api::Creation> envoi = verifier ? Api::checkCreation(_service.cleCreation(commande))
                                                : _service.creerCommandeUneFois(commande);
    const Api::Creation creation = co_await std::move(envoi);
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
        co_await _livrer(id, std::move(mode));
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

QCoro::Task<> PressingScreen::_livrer(qint64 id, std::optional<QString> mode)
{
    if (_occupee(id))
        co_return;
    _enCours.insert(id);
    QPointer<PressingScreen> self(this);
    const Api::WriteOutcome issue = co_await _service.livrerUneFois(id, std::move(mode));
    if (!self)
        co_return;
    _enCours.remove(id);
    _direLivraison(id, issue);
}

QCoro::Task<> PressingScreen::_verifierLivraison(qint64 id)
{
    if (_enCours.contains(id))
        co_return;
    _enCours.insert(id);
    QPointer<PressingScreen> self(this);
    const Api::WriteOutcome issue = co_await Api::WriteOnce::check(_service.cleLivraison(id));
    if (!self)
        co_return;
    _enCours.remove(id);
    _direLivraison(id, issue);
}

void PressingScreen::_direLivraison(qint64 id, const Api::WriteOutcome &issue)
{
    if (issue.unknown()) {
        _aVerifier.insert(id);
        MessageBar::show(this, u"Livraison non confirmée : "_s + issue.message, MessageBar::Failure);
        return;
    }
    _aVerifier.remove(id);
    if (issue.notDone()) {
        MessageBar::show(this,
                         u"Erreur : impossible de changer le statut"_s +
                             (issue.message.isEmpty() ? QString() : u" — "_s + issue.message),
                         MessageBar::Failure);
        return;
    }
    _statutChange(id, u"livre"_s);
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
        .montant = commande->total()};
    QPointer<PressingScreen> self(this);
    _enCours.insert(id);
    const Api::WriteOutcome issue = co_await _service.facturerChambre(facturation);
    if (!self)
        co_return;
    _enCours.remove(id);
    _direFacturation(id, chambre.chambreNumero, issue);
}

// A billing left half-way: a check reads the server back and sends nothing; a step owed is sent.
QCoro::Task<> PressingScreen::_reprendreFacturation(qint64 id, SessionRuns::Mode mode)
{
    if (_enCours.contains(id))
        co_return;
    const std::optional<SessionRuns::Run> run = auth().runs().run(PressingService::cleRun(id));
    if (!run)
        co_return;
    const QString chambre = run->data.value(u"chambre").toString();
    QPointer<PressingScreen> self(this);
    _enCours.insert(id);
    const Api::WriteOutcome issue = co_await _service.reprendreFacturation(id, mode);
    if (!self)
        co_return;
    _enCours.remove(id);
    _direFacturation(id, chambre, issue);
}

void PressingScreen::_direFacturation(qint64 id, const QString &chambre, const Api::WriteOutcome &issue)
{
    const std::optional<SessionRuns::Run> reste = auth().runs().run(PressingService::cleRun(id));
    const QString raison = issue.message.isEmpty() ? QString() : u" — "_s + issue.message;
    if (issue.done()) {
        if (CommandePressing *c = _trouver(id))
            c->factureeChambre = true;
        _afficher();
        MessageBar::show(this, u"Facturé sur le folio chambre "_s + chambre,
                         AppTheme::catalogueColor(u"pressing"));
    } else if (issue.unknown()) {
        MessageBar::show(this, u"Facturation non confirmée : "_s + issue.message, MessageBar::Failure);
    } else if (reste && !chambre.isEmpty() &&
               reste->data.value(u"report").toObject().value(u"fait").toBool()) {
        // The folio holds the line: taking the billing up again only marks the order. A check that found the
        // line tried no mark.
        const bool marqueTentee = reste->data.value(u"marque").toObject().contains(u"avant");
        MessageBar::show(this,
                         marqueTentee
                             ? u"Posté sur le folio chambre %1, mais la commande n'a pas pu être marquée "
                               u"facturée : reprenez la facturation."_s.arg(chambre)
                             : u"Posté sur le folio chambre %1 : reprenez la facturation pour marquer la "
                               u"commande facturée."_s.arg(chambre),
                         MessageBar::Failure);
    } else {
        MessageBar::show(this, u"Erreur : impossible de facturer sur le folio"_s + raison,
                         MessageBar::Failure);
    }
}

// A billing that ended while this screen showed it (started by a screen since gone): the list is read
// again, since only the server knows how it ended.
void PressingScreen::_suivreFacturations()
{
    QSet<qint64> enCours;
    for (const SessionRuns::Run &run : auth().runs().runs(PressingService::module))
        enCours.insert(run.data.value(u"commande_id").toInteger());
    // One this screen awaits is told by its own outcome.
    const bool finie = !(_facturations - enCours - _enCours).isEmpty();
    _facturations = enCours;
    if (finie && _charge)
        _charger();
    else
        _afficher();
}

bool PressingScreen::_occupee(qint64 id) const
{
    return _enCours.contains(id) || _aVerifier.contains(id) ||
           auth().runs().run(PressingService::cleRun(id)).has_value();
}

CommandeDetailSheet::Suite PressingScreen::_suite(qint64 id) const
{
    if (_aVerifier.contains(id))
        return CommandeDetailSheet::Suite::VerifierLivraison;
    const std::optional<SessionRuns::Run> run = auth().runs().run(PressingService::cleRun(id));
    if (!run)
        return CommandeDetailSheet::Suite::Aucune;
    switch (run->state) {
    case SessionRuns::State::InFlight:
        return CommandeDetailSheet::Suite::FacturationEnCours;
    case SessionRuns::State::Unknown:
        return CommandeDetailSheet::Suite::VerifierFacturation;
    case SessionRuns::State::Owed:
        break;
    }
    return CommandeDetailSheet::Suite::ReprendreFacturation;
}

void PressingScreen::_imprimerTicket(const CommandePressing &commande)
{
    // The hotel's identity is read afresh for each ticket.
    const std::optional<QString> nomSession = auth().hotelNom();
    AuthService &session = auth();
    PdfBuilder constructeur = [&session, commande, nomSession]() -> QCoro::Task<QByteArray> {
        ParametresService parametres(session);
        const ConfigHotel config = co_await parametres.getConfig();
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
    };
    Async::run(this,
               ouvrirApercuPdf(
                   this, std::move(constructeur), u"ticket_pressing_%1.pdf"_s.arg(commande.id),
                   u"Ticket — %1  (%2)"_s.arg(commande.clientNom, TicketPressingService::code(commande.id))));
}
