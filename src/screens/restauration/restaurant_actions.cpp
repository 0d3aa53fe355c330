// Every order action of the restaurant, and its loads.
#include "screens/restauration/restaurant_actions.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "base/signal_latch.h"
#include "documents/addition_restaurant.h"
#include "screens/restauration/nouvelle_commande/origine_dialog.h"
#include "services/api_client.h"
#include "services/auth_service.h"
#include "services/facturation_service.h"
#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/message_bar.h"
#include "widgets/modes_paiement.h"

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// One read of a load: its result, or its default when it raised (a malformed aggregate), the failure
// noted on the load's watch so that the page says the load failed.
template <typename T>
QCoro::Task<T> lireOuDefaut(QCoro::Task<T> lecture, std::shared_ptr<Api::ReadWatch> watch, T defaut)
{
    // Only the first failure's message is kept on the watch, so later failing reads do not
    // overwrite it.
    try {
        co_return co_await std::move(lecture);
    } catch (const std::exception &erreur) {
        if (!watch->failed) {
            watch->failed = true;
            watch->error = u"Réponse du serveur illisible (%1)"_s.arg(QString::fromUtf8(erreur.what()));
        }
        co_return defaut;
    }
}

// "Commande T4", or "Commande" for an order without a table.
QString nomCommande(const QString &table)
{
    // For example, "T4" gives "Commande T4", and "—" or "" gives "Commande".
    return table == u"—" || table.isEmpty() ? u"Commande"_s : u"Commande "_s + table;
}

// "Restaurant — T4 (KABORE Awa)": the folio line of a closed order.
QString descriptionFolio(const Commande &commande)
{
    // With no table shown ("—") and no client, the line is just "Restaurant".
    QString description = u"Restaurant"_s;
    if (commande.tableAffichage() != u"—")
        description += u" — "_s + commande.tableAffichage();
    if (commande.clientNom)
        description += u" ("_s + *commande.clientNom + u')';
    return description;
}

} // namespace

// The object is a child of the screen and dies with it. Every coroutine below therefore checks a
// QPointer after each await before it touches _store or _ecran.
RestaurantActions::RestaurantActions(AuthService &auth, RestaurantStore &store, QWidget *ecran)
    : QObject(ecran)
    , _auth(auth)
    , _store(store)
    , _ecran(ecran)
    , _service(auth)
    , _parametres(auth)
{}

QCoro::Task<RestaurantActions::Chargement> RestaurantActions::charger()
{
    // Each load takes a new ticket, and only the latest one replaces the store. For example, if
    // load 1 ends after load 2 has started, 1 != 2 and load 1 returns without replacing anything.
    const int ticket = ++_dernierChargement;
    QPointer<RestaurantActions> self(this);
    // One watch is shared by the scope and by each read's wrapper, so any failing read sets the
    // same flag.
    const auto watch = std::make_shared<Api::ReadWatch>();
    // The six reads start together, watched while they start only; the four aggregate getters share one
    // request. The waiters' list is watched alone: only the new-order dialogs show it, and they say
    // when it could not be read, while the tables and orders stay usable.
    auto lectures = [&] {
        Api::WatchScope scope(watch);
        return std::tuple{lireOuDefaut(_service.getTables(), watch, QList<TableRestaurant>()),
                          lireOuDefaut(_service.getCommandes(), watch, QList<Commande>()),
                          lireOuDefaut(_service.getMenu(), watch, QList<Article>()),
                          Api::checkedReadOrError<QStringList>([this] { return _service.getServeursNoms(); }),
                          lireOuDefaut(_service.getTablesNumerotees(), watch, true),
                          lireOuDefaut(_parametres.lireConfig(), watch, std::optional<ConfigHotel>())};
    }();
    auto &[tables, commandes, menu, serveurs, numerotees, config] = lectures;

    RestaurantStore::Donnees donnees;
    donnees.tables = co_await std::move(tables);
    donnees.commandes = co_await std::move(commandes);
    donnees.menu = co_await std::move(menu);
    const Api::Checked<QStringList> serveursLus = co_await std::move(serveurs);
    // A failed waiters' read does not fail the load: the list is left empty and the error is kept
    // for the dialogs.
    donnees.serveurs = serveursLus.value.value_or(QStringList());
    if (serveursLus.failed())
        donnees.echecServeurs = serveursLus.error;
    donnees.tablesNumerotees = co_await std::move(numerotees);
    donnees.config = co_await std::move(config);
    // Without the configuration a bill would be drawn without its tax: the load has failed.
    if (!donnees.config && !watch->failed) {
        watch->failed = true;
        watch->error = u"Configuration de l'hôtel illisible"_s;
    }
    // A failure is reported before the ticket check, so even a load that was overtaken returns its
    // error, and the store is left as it was.
    if (watch->failed)
        co_return Chargement{.erreur = watch->error};
    // Past this point the store is replaced only by the newest load of a living object; otherwise
    // an empty Chargement is returned.
    if (!self || ticket != _dernierChargement)
        co_return Chargement{};
    _store.remplacer(std::move(donnees));
    co_return Chargement{.remplace = true};
}

QCoro::Task<Api::Checked<QStringList>> RestaurantActions::relireServeurs()
{
    QPointer<RestaurantActions> self(this);
    QCoro::Task<Api::Checked<QStringList>> lecture =
        Api::checkedReadOrError<QStringList>([this] { return _service.getServeursNoms(); });
    const Api::Checked<QStringList> lus = co_await std::move(lecture);
    // The store takes the list only on success and only while the object lives. The result goes
    // back either way, so the caller sees the error.
    if (self && !lus.failed())
        _store.remplacerServeurs(*lus.value);
    co_return lus;
}

ServeursLus RestaurantActions::serveursLus()
{
    // The reread callback goes through relireServeurs, so a successful reread also refreshes the
    // store.
    return {_store.serveurs(), _store.echecServeurs(), [this] { return relireServeurs(); }};
}

QCoro::Task<> RestaurantActions::_relire()
{
    // The Chargement is dropped, so a failed reload shows nothing from here.
    co_await charger();
}

void RestaurantActions::_message(const QString &texte, bool succes) const
{
    MessageBar::show(_ecran, texte, succes ? MessageBar::Success : MessageBar::Failure);
}

QCoro::Task<> RestaurantActions::nouvelleCommande(TableRestaurant table, QString serveur,
                                                  std::optional<ChambreOccupee> chambre)
{
    // A second open on the same table is ignored while the first is out. TablesModel::flags also
    // blocks taps on that table during this time.
    if (_store.enOuverture(table.id))
        co_return;
    Commande locale{.tableId = table.id, .tableNumero = table.numero};
    QPointer<RestaurantActions> self(this);
    // The flag covers the whole request and is cleared whatever the outcome, but only while this
    // object lives.
    _store.setEnOuverture(table.id, true);
    co_await _ouvrir(std::move(locale), table.id, std::move(serveur), std::move(chambre), {}, {});
    if (self)
        _store.setEnOuverture(table.id, false);
}

QCoro::Task<> RestaurantActions::nouvelleCommandeSansTable(QString serveur, QString libelle,
                                                           QString clientNom,
                                                           std::optional<ChambreOccupee> chambre)
{
    // The label stands in the table number's place on the card. The label and the client name are
    // set only when they are not empty.
    Commande locale{.tableNumero = libelle};
    if (!libelle.isEmpty())
        locale.tableLibelle = libelle;
    if (!clientNom.isEmpty())
        locale.clientNom = clientNom;
    co_await _ouvrir(std::move(locale), std::nullopt, std::move(serveur), std::move(chambre),
                     std::move(clientNom), std::move(libelle));
}

QCoro::Task<> RestaurantActions::_ouvrir(Commande locale, std::optional<int> tableId, QString serveur,
                                         std::optional<ChambreOccupee> chambre, QString clientNom,
                                         QString libelle)
{
    QPointer<RestaurantActions> self(this);
    const std::optional<int> id =
        co_await _service.ouvrirCommande(tableId, serveur, chambre, clientNom, libelle);
    if (!self)
        co_return;
    // Without a server id, nothing is added to the store.
    if (!id) {
        _message(u"Erreur lors de l'ouverture de la commande"_s, false);
        co_return;
    }
    locale.id = *id;
    locale.serveurNom = serveur;
    locale.statut = u"ouverte"_s;
    // The order's age counts from this local time until a reload brings the server's.
    locale.createdAt = Clock::now();
    if (chambre) {
        // A room's guest name replaces any client name typed in the dialog.
        locale.clientNom = chambre->nomComplet();
        locale.chambreNumero = chambre->chambreNumero;
    }
    _store.ajouterCommande(std::move(locale));
    // The table is marked occupied only if the store still holds it, since a reload may have
    // replaced the list meanwhile.
    if (tableId && _store.table(*tableId))
        _store.occuperTable(*tableId, *id);
    ouvrirDetail(*id);
}

QCoro::Task<> RestaurantActions::ajouterLigne(int commandeId, CommandeLigne ligne)
{
    if (!_store.commande(commandeId))
        co_return;
    // The line shows at once under a provisional id, before the server answers.
    ligne.id = _store.prochainIdProvisoire();
    const int provisoire = ligne.id;
    _store.ajouterLigne(commandeId, ligne);
    // Each add in flight has a latch in the order's list; _attendreAjouts waits on these latches.
    const auto enVol = std::make_shared<SignalLatch>();
    _ajoutsEnVol[commandeId].append(enVol);
    QPointer<RestaurantActions> self(this);
    const std::optional<int> id = co_await _service.ajouterLigne(commandeId, ligne);
    // The latch is released before the self check, so waiters resume even if this object is gone.
    enVol->release();
    if (!self)
        co_return;
    _ajoutsEnVol[commandeId].removeOne(enVol);
    // The order's entry is dropped once its last add ends, which is what lets the loop in
    // _attendreAjouts end.
    if (_ajoutsEnVol[commandeId].isEmpty())
        _ajoutsEnVol.remove(commandeId);
    if (id) {
        // The provisional-to-server id map lets modifierLigne act on a line that was changed
        // before it was confirmed.
        _idsServeur.insert(provisoire, *id);
        _store.confirmerLigne(commandeId, provisoire, *id);
        co_return;
    }
    _store.retirerLigne(commandeId, provisoire);
    _message(u"Erreur : impossible d'ajouter l'article"_s, false);
    // The line may have reached the server all the same: show the order as the server has it.
    co_await _relire();
}

QCoro::Task<bool> RestaurantActions::modifierLigne(int commandeId, int ligneId, QString action)
{
    const Commande *commande = _store.commande(commandeId);
    // An unknown order or line gives false without any request.
    if (!commande || std::none_of(commande->lignes.cbegin(), commande->lignes.cend(),
                                  [ligneId](const CommandeLigne &l) { return l.id == ligneId; }))
        co_return false;
    QPointer<RestaurantActions> self(this);
    // A line the server has not named yet is changed once it has: under the name it gets.
    if (RestaurantStore::estProvisoire(ligneId)) {
        co_await _attendreAjouts(commandeId);
        // If the add failed, the line never got a server id, so there is nothing to change.
        if (!self || !_idsServeur.contains(ligneId))
            co_return false;
        ligneId = _idsServeur.value(ligneId);
    }
    const bool accepte = co_await _service.modifierLigne(commandeId, ligneId, action);
    if (!self)
        co_return accepte;
    if (!accepte) {
        _message(u"Article déjà produit — retour impossible"_s, false);
        co_await _relire();
        co_return false;
    }
    // "supprimer" removes the line; any other accepted action is applied as a decrease of the
    // line.
    if (action == u"supprimer")
        _store.retirerLigne(commandeId, ligneId);
    else
        _store.diminuerLigne(commandeId, ligneId);
    co_return true;
}

QCoro::Task<std::optional<QList<CommandeLigne>>> RestaurantActions::validerLignes(int commandeId)
{
    QPointer<RestaurantActions> self(this);
    // The server sends what it holds: a line still on its way would be marked sent here and never reach
    // the kitchen.
    co_await _attendreAjouts(commandeId);
    if (!self)
        co_return std::nullopt;
    const Commande *commande = _store.commande(commandeId);
    if (!commande)
        co_return std::nullopt;
    // The pending lines are snapshotted before the request. Only their ids are marked sent on
    // success, and a line added after this point stays pending.
    const QList<CommandeLigne> envoyees = AdditionRestaurant::enAttente(commande->lignes);
    QList<int> ids;
    for (const CommandeLigne &ligne : envoyees)
        ids.append(ligne.id);
    const bool accepte = co_await _service.validerLignes(commandeId);
    if (!self)
        co_return std::nullopt;
    // A refusal reloads the order and returns nullopt; on success the caller gets the lines that
    // were sent.
    if (!accepte) {
        co_await _relire();
        co_return std::nullopt;
    }
    _store.marquerEnvoyees(commandeId, ids);
    co_return envoyees;
}

QCoro::Task<> RestaurantActions::_attendreAjouts(int commandeId)
{
    QPointer<RestaurantActions> self(this);
    // Each pass waits for the oldest add still listed for the order. The loop ends when none is
    // left or when this object is gone.
    while (self && _ajoutsEnVol.contains(commandeId)) {
        const std::shared_ptr<SignalLatch> premier = _ajoutsEnVol.value(commandeId).first();
        // A reply comes within the request's own time-out; the limit only keeps a wait from lasting.
        co_await premier->wait(std::chrono::minutes(1));
        // A wait that hit its limit stops all waiting, and the caller goes on without the late
        // add.
        if (self && !premier->isReleased())
            co_return;
    }
}

QCoro::Task<> RestaurantActions::annuler(int commandeId)
{
    // An order already being closed or cancelled takes no cancel.
    if (_store.enCloture(commandeId))
        co_return;
    // An order whose close the session still holds may be settled already: it is not cancelled meanwhile.
    if (const std::optional<SessionRuns::Run> garde = runDe(commandeId)) {
        _direGarde(*garde);
        co_return;
    }
    QPointer<RestaurantActions> self(this);
    // The closing flag is held over the request, so no close or second cancel starts meanwhile.
    _store.setEnCloture(commandeId, true);
    const bool accepte = co_await _service.annulerCommande(commandeId);
    if (!self)
        co_return;
    _store.setEnCloture(commandeId, false);
    // The order is marked cancelled locally, then reloaded in either case before the message.
    if (accepte)
        _store.terminerCommande(commandeId, u"annulee"_s);
    co_await _relire();
    if (!self)
        co_return;
    _message(accepte ? u"Commande annulée"_s : u"Erreur lors de l'annulation"_s, false);
}

QCoro::Task<> RestaurantActions::cloturer(int commandeId, std::optional<ChambreOccupee> chambre, QString mode)
{
    const Commande *trouvee = _store.commande(commandeId);
    if (!trouvee)
        co_return;
    // The order as it was billed: the reload below replaces it.
    // A close the session still holds for the order (unconfirmed, a posting owed) is the only one: another
    // mode or room waits until it is settled.
    if (const std::optional<SessionRuns::Run> garde = runDe(commandeId)) {
        _direGarde(*garde);
        co_return;
    }
    const Commande commande = *trouvee;
    const AdditionRestaurant addition = AdditionRestaurant::de(commande, _store.config());
    // A bill with no validated article sends nothing.
    if (addition.estVide()) {
        _message(u"Aucun article validé dans la commande"_s, false);
        co_return;
    }
    if (_store.enCloture(commandeId))
        co_return;
    // The close carries both the bill's total and its amount to pay, the day the order was opened
    // and the folio line.
    const RestaurantService::Cloture cloture{.commandeId = commandeId,
                                             .ouverture = commande.createdAt.date(),
                                             .mode = mode,
                                             .table = commande.tableAffichage(),
                                             .montant = addition.total,
                                             .facture = addition.aPayer(),
                                             .description = descriptionFolio(commande),
                                             .chambre = chambre};
    QPointer<RestaurantActions> self(this);
    // Paid once: the order takes no second closing while this one is out. The run is the session's: it
    // goes on to the folio when this screen is gone.
    _store.setEnCloture(commandeId, true);
    const Api::WriteOutcome issue = co_await _service.cloturer(cloture);
    if (!self)
        co_return;
    _store.setEnCloture(commandeId, false);
    // Another session holds the close: its state is explained and nothing more is done.
    if (issue.message == SessionRuns::heldByAnother) {
        if (const std::optional<SessionRuns::Run> garde = runDe(commandeId))
            _direGarde(*garde);
        co_return;
    }
    // A done close marks the order paid at once. The reload follows whatever the outcome, so _dire
    // can see whether the session still holds the run.
    if (issue.done())
        _store.terminerCommande(commandeId, u"payee"_s);
    co_await _relire();
    if (!self)
        co_return;
    _dire(commandeId, cloture.table, chambre ? std::optional(chambre->chambreNumero) : std::nullopt, issue);
}

QCoro::Task<> RestaurantActions::reprendre(int commandeId, SessionRuns::Mode mode)
{
    // Only an order the session still holds a run for can be resumed. Its table and any room are
    // read from the run's data, because the order may be gone from the store.
    const std::optional<SessionRuns::Run> run = runs().run(RestaurantService::cleRun(commandeId));
    if (!run)
        co_return;
    const std::optional<QString> chambre =
        run->data.contains(u"chambre") ? std::optional(run->data.value(u"chambre").toString()) : std::nullopt;
    QPointer<RestaurantActions> self(this);
    const Api::WriteOutcome issue = co_await _service.reprendre(commandeId, mode);
    if (!self)
        co_return;
    co_await _relire();
    if (!self)
        co_return;
    _dire(commandeId, run->data.value(u"table").toString(), chambre, issue);
}

void RestaurantActions::reglerHorsFolio(int commandeId)
{
    const std::optional<SessionRuns::Run> run = runs().run(RestaurantService::cleRun(commandeId));
    if (!run)
        return;
    // The off-folio settlement is synchronous: a refusal shows a failure, and success shows the
    // settled line with its confirmer.
    if (!_service.reglerHorsFolio(commandeId)) {
        MessageBar::show(_ecran, RunsBar::horsFolioNonConfirme, MessageBar::Failure);
        return;
    }
    MessageBar::show(_ecran,
                     RunsBar::regleHorsFolio(*run, nomCommande(run->data.value(u"table").toString()),
                                             run->data.value(u"facture").toDouble(),
                                             RunsBar::confirmateur(_auth)),
                     MessageBar::Success);
}

SessionRuns &RestaurantActions::runs() const
{
    return _auth.runs();
}

std::optional<SessionRuns::Run> RestaurantActions::runDe(int commandeId) const
{
    return runs().run(RestaurantService::cleRun(commandeId));
}

RunsBar::Reponses RestaurantActions::reponsesRuns(const QString &prefixe)
{
    // Each callback finds the order through the run's "commande_id".
    const auto commandeDe = [](const SessionRuns::Run &run) {
        return run.data.value(u"commande_id").toInt();
    };
    // The callbacks hold a QPointer, so after this object is gone they do nothing, or describe the
    // run without a confirmer.
    QPointer<RestaurantActions> self(this);
    return {.decrire =
                [self](const SessionRuns::Run &run) {
                    const QString quoi = nomCommande(run.data.value(u"table").toString());
                    const double facture = run.data.value(u"facture").toDouble();
                    if (!FacturationService::horsFolio(run))
                        return RunsBar::ligneReport(run, quoi, facture);
                    return RunsBar::ligneHorsFolio(run, quoi, facture,
                                                   self ? RunsBar::confirmateur(self->_auth) : QString());
                },
            .suffixe =
                [prefixe, commandeDe](const SessionRuns::Run &run) {
                    // For example, a prefix "p-" and order 12 give "p-12".
                    return prefixe + QString::number(commandeDe(run));
                },
            .reprendre =
                [self, commandeDe](const SessionRuns::Run &run, SessionRuns::Mode mode) {
                    if (self && self->_ecran)
                        Async::run(self->_ecran, self->reprendre(commandeDe(run), mode));
                },
            .regler =
                [self, commandeDe](const SessionRuns::Run &run) {
                    if (self)
                        self->reglerHorsFolio(commandeDe(run));
                }};
}

void RestaurantActions::_direGarde(const SessionRuns::Run &run)
{
    const QString table = run.data.value(u"table").toString();
    const QString commande = table == u"—" || table.isEmpty() ? u"la commande"_s : u"la commande "_s + table;
    const QString mode = run.data.value(u"mode").toString();
    // The mode "chambre" gives "sur la chambre <n>"; any other mode is written with
    // ModesPaiement's label.
    const QString reglement = mode == u"chambre"
                                  ? u"sur la chambre "_s + run.data.value(u"chambre").toString()
                                  : u"en "_s + ModesPaiement::label(mode);
    const bool enVol = run.state == SessionRuns::State::InFlight;
    QString etat;
    // The first matching case wins: off-folio, then a posting owed, then a close still at the
    // "Clôture" step, then a posting that is in flight or unconfirmed.
    if (FacturationService::horsFolio(run))
        etat = u"%1 est clôturée %2 et reste à encaisser à la réception (%3)"_s.arg(
            commande, reglement, Formatters::montant(run.data.value(u"facture").toDouble()));
    else if (run.state == SessionRuns::State::Owed)
        etat = u"%1 est clôturée %2, mais son report sur le folio reste dû"_s.arg(commande, reglement);
    else if (run.step == u"Clôture")
        etat = u"la clôture de %1 %2 %3"_s.arg(commande, reglement,
                                               enVol ? u"est en cours"_s : u"n'est pas confirmée"_s);
    else
        etat = u"%1 est clôturée %2, son report sur le folio %3"_s.arg(
            commande, reglement, enVol ? u"est en cours"_s : u"n'est pas confirmé"_s);
    // Only a run in the Unknown or Owed state adds a hint on what to do first.
    const QString suite = FacturationService::horsFolio(run)         ? QString()
                          : run.state == SessionRuns::State::Unknown ? u" Vérifiez-la d'abord."_s
                          : run.state == SessionRuns::State::Owed    ? u" Terminez d'abord son report."_s
                                                                     : QString();
    MessageBar::show(_ecran, u"Rien n'a été envoyé : "_s + etat + u'.' + suite, MessageBar::Warning);
}

void RestaurantActions::_dire(int commandeId, const QString &table, const std::optional<QString> &chambre,
                              const Api::WriteOutcome &issue)
{
    // Still kept by the session: the close is made (or unknown) and the run stands at its step.
    const std::optional<SessionRuns::Run> reste = runs().run(RestaurantService::cleRun(commandeId));
    // The server's message, when there is one, is appended as " : <message>".
    const QString raison = issue.message.isEmpty() ? QString() : u" : "_s + issue.message;
    // A done outcome comes first. The cases where the session still holds the run come next
    // (off-folio, close at its step, unknown posting, posting owed). After these, a run no longer
    // held is told by its message alone; with no message, no message bar is shown.
    if (issue.done())
        _message(chambre ? u"Commande transférée sur chambre "_s + *chambre + raison
                         : u"Commande encaissée ✓"_s,
                 true);
    else if (reste && FacturationService::horsFolio(*reste))
        _message(u"Commande clôturée sur la chambre %1 mais absente de tout folio : %2"_s.arg(
                     chambre.value_or(QString()), issue.message),
                 false);
    else if (reste && reste->step == u"Clôture")
        _message((chambre ? u"Clôture non confirmée : le report sur la chambre "_s + *chambre + u" attend"_s
                          : u"Encaissement non confirmé"_s) +
                     raison,
                 false);
    else if (reste && issue.unknown())
        _message(u"Report sur la chambre "_s + chambre.value_or(QString()) + u" non confirmé"_s + raison,
                 false);
    else if (reste)
        _message(u"Commande clôturée, mais non reportée sur la chambre "_s + chambre.value_or(QString()) +
                     (issue.message.isEmpty() ? u" : réessayez le report"_s : raison),
                 false);
    else if (issue.message.startsWith(u"Commande "))
        _message(issue.message, false); // settled or cancelled by someone else: nothing was sent
    else if (issue.message == Api::WriteText::notSent)
        _message(u"Commande %1 non clôturée : l'historique du jour, qui montre si elle est déjà encaissée, "
                 u"n'a pas pu être lu. Rien n'a été envoyé ; réessayez."_s.arg(table),
                 false);
    else if (!issue.message.isEmpty())
        _message(u"Erreur lors de la clôture"_s + raison, false);
}

QCoro::Task<bool> RestaurantActions::mettreAJourClient(int commandeId, QString nom)
{
    QPointer<RestaurantActions> self(this);
    // An empty name clears the order's client in the store; a refusal reloads the order.
    const bool accepte = co_await _service.mettreAJourClient(commandeId, nom);
    if (!self)
        co_return accepte;
    if (accepte)
        _store.changerClient(commandeId, nom.isEmpty() ? std::nullopt : std::optional(nom));
    else
        co_await _relire();
    co_return accepte;
}

QCoro::Task<bool> RestaurantActions::sauvegarderArticle(Article article)
{
    // A switch of availability alone is patched by the catalogue, which hands its list over.
    const QList<Article> &tenus = _store.menu();
    const auto tenu =
        std::find_if(tenus.cbegin(), tenus.cend(), [&](const Article &a) { return a.id == article.id; });
    Article memeDisponibilite = article;
    if (tenu != tenus.cend())
        memeDisponibilite.disponible = tenu->disponible;
    // True when the article is held and only its availability differs, or nothing does. For
    // example, held {prix 2000, disponible true} and sent {prix 2000, disponible false} compare
    // equal once availability is copied, so there is no reread.
    const bool disponibiliteSeule = tenu != tenus.cend() && *tenu == memeDisponibilite;
    QPointer<RestaurantActions> self(this);
    const bool fait = co_await _parametres.sauvegarderArticle(article);
    // After a failure, a gone object or an availability-only change, the result is returned
    // without rereading the menu.
    if (!fait || !self || disponibiliteSeule)
        co_return fait;
    // A service of its own: the screen's may hand back the menu it read before the save.
    RestaurantService service(_auth);
    const Api::Checked<QList<Article>> menu =
        co_await Api::checkedReadOrError<QList<Article>>([&] { return service.getMenu(); });
    if (!self)
        co_return fait;
    // A reread menu replaces the store's menu whole.
    if (menu.value) {
        self->_store.remplacerMenu(*menu.value);
        co_return fait;
    }
    // The server took the article: a card switched next must not send the record it replaced.
    QList<Article> patche = self->_store.menu();
    const auto it =
        std::find_if(patche.begin(), patche.end(), [&](const Article &a) { return a.id == article.id; });
    // Without a reread, the saved article is patched into the held menu by its id. An id of 0, or
    // an article not in the list, gives a warning to refresh instead.
    if (article.id != 0 && it != patche.end()) {
        *it = article;
        self->_store.remplacerMenu(patche);
    } else {
        MessageBar::show(self->_ecran,
                         u"Article enregistré ; la carte n'a pas pu être relue : actualisez-la."_s,
                         MessageBar::Warning);
    }
    co_return fait;
}

QCoro::Task<bool> RestaurantActions::supprimerArticle(int id)
{
    // The call is handed straight to the settings service; the store's menu is not touched here.
    return _parametres.supprimerArticle(id);
}

QCoro::Task<QList<ChambreOccupee>> RestaurantActions::chambresOccupees()
{
    return _service.getChambresOccupees();
}
