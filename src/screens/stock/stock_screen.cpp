// Module 10: stock, supplies, suppliers, movements and inventories of the store room.
#include "screens/stock/stock_screen.h"

#include "documents/bon_commande_pdf.h"
#include "screens/shell/module_tab_bar.h"
#include "screens/stock/commandes/appro_form_dialog.h"
#include "screens/stock/commandes/appros_tab.h"
#include "screens/stock/commandes/reception_dialog.h"
#include "screens/stock/fournisseurs/fournisseurs_tab.h"
#include "screens/stock/inventaires/inventaires_tab.h"
#include "screens/stock/inventaires/saisie_inventaire_dialog.h"
#include "screens/stock/mouvements/mouvements_tab.h"
#include "screens/stock/mouvements/retrait_defectueux_dialog.h"
#include "screens/stock/produits/produit_form_dialog.h"
#include "screens/stock/produits/stock_actuel_tab.h"
#include "services/api_client.h"
#include "services/parametres_service.h"
#include "services/stock_produits_service.h"
#include "services/stock_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/confirmation.h"
#include "widgets/message_bar.h"
#include "widgets/pdf_preview.h"
#include "widgets/tab_page.h"

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Counts the items of any container that pass predicat, as an int for the band: three products
// with one in alert give 1.
int compterDans(const auto &liste, auto predicat)
{
    return int(std::count_if(liste.cbegin(), liste.cend(), predicat));
}

} // namespace

// The tabs exist before the first read starts; charger() without silent puts every page in
// Loading, and since _chargement starts true every badge shows 0 until a result arrives.
StockScreen::StockScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Stock, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"stockScreen"_s);
    _creerOnglets();
    charger();
}

StockScreen::~StockScreen() = default;

// Each tab only emits what the user asked for; the screen answers those signals with its dialogs
// and server calls, so the tabs never write to the server themselves.
void StockScreen::_creerOnglets()
{
    _produits = new StockActuelTab;
    // A new product has no record yet, so std::nullopt tells _showFormProduit to save without an
    // id.
    connect(_produits, &StockActuelTab::nouveau, this, [this] { _showFormProduit(std::nullopt); });
    connect(_produits, &StockActuelTab::modifier, this, &StockScreen::_showFormProduit);
    connect(_produits, &StockActuelTab::defectueux, this, &StockScreen::_showFormDefectueux);
    connect(_produits, &StockActuelTab::supprimer, this, &StockScreen::_supprimerProduit);
    _appros = new ApprosTab;
    connect(_appros, &ApprosTab::nouvelle, this, &StockScreen::_showFormAppro);
    connect(_appros, &ApprosTab::receptionner, this, &StockScreen::_showFormReception);
    connect(_appros, &ApprosTab::imprimer, this, &StockScreen::_imprimerBonCommande);
    // The suppliers tab carries out its own operations and only needs a silent read of the whole
    // stock once one is done.
    _fournisseurs = new FournisseursTab(FournisseursTab::operations(this, auth(), [this] { charger(true); }));
    _mouvements = new Stock::MouvementsTab;
    _inventaires = new InventairesTab;
    connect(_inventaires, &InventairesTab::creer, this, &StockScreen::_creerInventaire);
    connect(_inventaires, &InventairesTab::saisir, this, &StockScreen::_showSaisieInventaire);
    connect(_inventaires, &InventairesTab::cloturer, this, &StockScreen::_cloturerInventaire);
    connect(_inventaires, &InventairesTab::annuler, this, &StockScreen::_annulerInventaire);

    const QList<std::pair<Onglet, QWidget *>> contenus{{OngletStock, _produits},
                                                       {OngletAppros, _appros},
                                                       {OngletFournisseurs, _fournisseurs},
                                                       {OngletMouvements, _mouvements},
                                                       {OngletInventaires, _inventaires}};
    // _pages is indexed by the Onglet value, so it needs OngletInventaires + 1 = 5 slots, with
    // OngletInventaires staying last in the enum; a slot left unfilled stays null, which the loops
    // below check for.
    _pages.resize(OngletInventaires + 1);
    for (const auto &[onglet, contenu] : contenus) {
        auto *page = new TabPage;
        page->setObjectName(u"pageStock%1"_s.arg(int(onglet)));
        page->setContent(contenu);
        // Any page's reload reads the whole stock again, not just its own list, passing the silent
        // flag through.
        page->setLoader([this](bool silent) { charger(silent); });
        _pages[onglet] = page;
        setPageOnglet(onglet, page);
    }
    // A write whose reply was lost is settled by the stock read again, on the tab that lists its record:
    // the desk is told, and the next write is planned on the record as the tab then shows it.
    const auto prefixes = [this](QString (StockService::*prefixe)() const) {
        // Turns a StockService getter into a callable that builds a StockService on the current
        // session each time it is asked, returning a one-item list of prefixes.
        return [this, prefixe] { return QStringList{(StockService(auth()).*prefixe)()}; };
    };
    _pages[OngletMouvements]->settlesWritesUnder(prefixes(&StockService::prefixeRetraits));
    // Orders and receptions both show on the orders tab, so that page settles writes under both
    // prefixes.
    _pages[OngletAppros]->settlesWritesUnder([this] {
        const StockService service(auth());
        return QStringList{service.prefixeCommandes(), service.prefixeReceptions()};
    });
    _pages[OngletFournisseurs]->settlesWritesUnder(prefixes(&StockService::prefixeComptes));
    _pages[OngletInventaires]->settlesWritesUnder(prefixes(&StockService::prefixeInventaires));

    // A tab comes back with its search and filters afresh.
    connect(this, &ModuleScreen::ongletChange, this, [this](int onglet) {
        // Only the tab being entered is reset; the others keep their search until they are entered
        // again.
        if (onglet == OngletStock)
            _produits->reinitialiser();
        else if (onglet == OngletAppros)
            _appros->reinitialiser();
        else if (onglet == OngletFournisseurs)
            _fournisseurs->reinitialiser();
        else if (onglet == OngletMouvements)
            _mouvements->reinitialiser();
        else if (onglet == OngletInventaires)
            _inventaires->reinitialiser();
    });
}

void StockScreen::charger(bool silent)
{
    // Each read takes a new ticket. Read A takes 1 and read B takes 2: when A's reply arrives
    // after B has started, 1 differs from 2 and A is dropped, so only the read started last
    // reaches the screen.
    const int ticket = ++_dernierChargement;
    if (!silent) {
        _chargement = true;
        for (TabPage *page : std::as_const(_pages))
            if (page)
                page->setState(TabPage::State::Loading);
        // _chargement is true here, so every badge is set to 0 while the lists are replaced.
        _majBadges();
    }
    Async::when(this, StockService::lireAvecConfig(auth()), [this, ticket, silent](StockLecture lu) {
        if (ticket != _dernierChargement)
            return;
        // A reply without data goes to _echec with the server's error; the lists shown stay as
        // they were.
        if (!lu.donnees) {
            _echec(lu.erreur, silent);
            return;
        }
        appliquer(std::move(*lu.donnees), std::move(lu.config));
    });
}

// The configuration is replaced only when this read brought one; otherwise the one from an earlier
// read is kept. _chargement is cleared before the badges are computed, so they show the new
// counts.
void StockScreen::appliquer(StockAgregat donnees, std::optional<ConfigHotel> config)
{
    _donnees = std::move(donnees);
    if (config)
        _config = std::move(config);
    _chargement = false;
    _produits->setProduits(_donnees.produits);
    _appros->setAppros(_donnees.appros);
    _fournisseurs->setFournisseurs(_donnees.fournisseurs);
    _mouvements->setMouvements(_donnees.mouvements);
    _inventaires->setInventaires(_donnees.inventaires);
    for (TabPage *page : std::as_const(_pages))
        if (page)
            page->setState(TabPage::State::Content);
    _majBadges();
    // The stock read again decides the writes left unknown that it shows.
    for (TabPage *page : std::as_const(_pages))
        if (page)
            page->settlePendingWrites();
    // Emitted last, once the lists, the page states, the badges and the pending writes are all up
    // to date.
    Q_EMIT charge();
}

// The lists on screen stay as they were: a silent read says it failed in red, a first read shows the
// failure with "Réessayer" in place of lists that would read as empty.
void StockScreen::_echec(const QString &erreur, bool silent)
{
    // montre means lists are already on screen. A silent read after a read that succeeded shows
    // only a red bar; a first read that fails, or a silent one that fails before any success
    // (_chargement still true), puts the failure with its retry on every page instead.
    const bool montre = !_chargement;
    _chargement = false;
    if (silent && montre) {
        MessageBar::show(this, u"Impossible de charger les données : "_s + erreur, MessageBar::Failure);
    } else {
        for (TabPage *page : std::as_const(_pages))
            if (page)
                page->showFailure(erreur, false);
    }
    // With _chargement now false, the badges count what _donnees still holds: the last result
    // shown, or an empty aggregate if none ever arrived.
    _majBadges();
    Q_EMIT charge();
}

// Every change ends with the whole stock read again, silently, while its outcome shows.
void StockScreen::_apresChangement(const QString &message, bool echec)
{
    // The read starts first and the message shows while it runs; a failed change is read again
    // too.
    charger(true);
    MessageBar::show(this, message, echec ? MessageBar::Failure : MessageBar::Success);
}

int StockScreen::badge(Onglet onglet) const
{
    // The count is read back from the tab band, so it is whatever _majBadges last set there.
    return barreOnglets()->badge(onglet);
}

int StockScreen::nbAlertes() const
{
    return compterDans(_donnees.produits, [](const StockProduit &p) { return p.enAlerte(); });
}

int StockScreen::nbCommandes() const
{
    // Only the status exactly "commande" counts, as an order still to receive.
    return compterDans(_donnees.appros, [](const StockAppro &a) { return a.statut == u"commande"; });
}

int StockScreen::nbEnCours() const
{
    return compterDans(_donnees.inventaires, [](const StockInventaire &i) { return i.estEnCours(); });
}

void StockScreen::_majBadges()
{
    // No count while a read that replaces the lists runs. Red for products in alert, orange for what
    // waits (orders, inventories), navy for the suppliers.
    const auto montrer = [this](Onglet onglet, int nombre, const QColor &couleur) {
        // Every badge is forced to 0 while _chargement is set, whatever the count.
        barreOnglets()->setBadge(onglet, _chargement ? 0 : nombre, couleur);
    };
    montrer(OngletStock, nbAlertes(), AppTheme::negative());
    montrer(OngletAppros, nbCommandes(), AppTheme::pending());
    // The suppliers' badge is their total, not a count of things waiting.
    montrer(OngletFournisseurs, int(_donnees.fournisseurs.size()), AppTheme::current().navy);
    montrer(OngletInventaires, nbEnCours(), AppTheme::pending());
}

void StockScreen::_showFormProduit(const std::optional<StockProduit> &produit)
{
    // An empty id makes enregistrer create a product; nouveau, taken from the same id, picks the
    // message.
    const std::optional<int> id = produit ? std::optional(produit->id) : std::nullopt;
    auto *dialog = new ProduitFormDialog(
        produit,
        [this, id](ProduitSaisie saisie) { return StockProduitsService(auth()).enregistrer(id, saisie); },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ProduitFormDialog::enregistre, this, [this, nouveau = !id](const ProduitEnregistre &r) {
        // The product is saved even when its restaurant menu article failed, so the stock is read
        // again either way; only the message turns red.
        if (r.miroirEchoue)
            _apresChangement(
                u"Produit enregistré, mais son article au menu du restaurant n'a pas pu être mis "
                "à jour : enregistrez le produit à nouveau"_s,
                true);
        else
            _apresChangement(nouveau ? u"Produit créé"_s : u"Produit modifié"_s);
    });
    dialog->open();
}

void StockScreen::_supprimerProduit(const StockProduit &produit)
{
    const QString texte =
        u"Le produit \"%1\" sera désactivé et retiré du stock.\nCette action est irréversible."_s.arg(
            produit.nom);
    // This form returns the answer at once; when it is declined nothing is sent.
    if (!Confirmation::demander(this, u"Supprimer ce produit ?"_s, texte, u"Supprimer"_s))
        return;
    Async::when(this, StockProduitsService(auth()).supprimer(produit), [this](ProduitSupprime r) {
        // A failed deletion changed nothing, so no read follows, only the red bar.
        if (!r.supprime) {
            MessageBar::show(this, u"Erreur lors de la suppression"_s, MessageBar::Failure);
            return;
        }
        if (r.miroirEchoue)
            _apresChangement(
                u"Produit supprimé, mais son article n'a pas pu être retiré du menu du restaurant"_s, true);
        else
            _apresChangement(u"Produit supprimé"_s);
    });
}

void StockScreen::_showFormDefectueux(const StockProduit &produit)
{
    // The withdrawal is planned on the product as the screen shows it: its stock and its movements.
    const ProduitMontre montre =
        ProduitMontre::dans(_donnees, produit.id).value_or(ProduitMontre{produit, {}});
    // The dialog gets three callbacks, each on a StockService built on the current session: the
    // one-time save of the withdrawal, its check, and a re-read of this product by its id.
    auto *dialog = new RetraitDefectueuxDialog(
        montre,
        [this](ProduitMontre montre, double quantite, QString motif) {
            return StockService(auth()).saveMouvementUneFois(std::move(montre), quantite, std::move(motif));
        },
        [this](ProduitMontre montre, double quantite, QString motif) {
            return StockService(auth()).verifierMouvement(std::move(montre), quantite, std::move(motif));
        },
        [this, id = produit.id] { return StockService(auth()).relireProduit(id); }, this);
    // The dialog belongs to the screen and is deleted when closed; open() returns at once, so the
    // outcome arrives only through the signals below.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &RetraitDefectueuxDialog::enregistre, this,
            [this] { _apresChangement(u"Retrait défectueux enregistré"_s); });
    // An earlier withdrawal found recorded lowered the stock: the lists under the dialog show it.
    connect(dialog, &RetraitDefectueuxDialog::anterieurEnregistre, this, [this] { charger(true); });
    dialog->open();
}

void StockScreen::_showFormAppro()
{
    // An order needs at least one product to put on its lines, so none is opened without one.
    if (_donnees.produits.isEmpty()) {
        MessageBar::show(this, u"Créez d'abord des produits avant de commander"_s, MessageBar::Failure);
        return;
    }
    // The order is planned on the orders as the screen shows them.
    auto *dialog = new ApproFormDialog(
        _donnees.produits, _donnees.fournisseurs, _donnees.appros,
        [this](QList<StockAppro> montrees, std::optional<int> fournisseurId, QDate date, QString notes,
               QList<LigneApproSaisie> lignes) {
            return StockService(auth()).saveApproUneFois(std::move(montrees), fournisseurId, date,
                                                         std::move(notes), std::move(lignes));
        },
        [this](QList<StockAppro> montrees, std::optional<int> fournisseurId, QDate date, QString notes,
               QList<LigneApproSaisie> lignes) {
            return StockService(auth()).verifierAppro(std::move(montrees), fournisseurId, date,
                                                      std::move(notes), std::move(lignes));
        },
        [this] { return StockService(auth()).relireAppros(); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ApproFormDialog::enregistree, this,
            [this] { _apresChangement(u"Commande enregistrée"_s); });
    // A withdrawal or order found already recorded only needs the lists read again, with no
    // success message.
    connect(dialog, &ApproFormDialog::anterieureEnregistree, this, [this] { charger(true); });
    dialog->open();
}

void StockScreen::_showFormReception(const StockAppro &appro)
{
    auto *dialog = new ReceptionDialog(
        appro,
        [this](StockAppro montree, QDate date, QList<LigneReceptionSaisie> lignes) {
            return StockService(auth()).recevoirApproUneFois(std::move(montree), date, std::move(lignes));
        },
        [this](StockAppro montree, QDate date, QList<LigneReceptionSaisie> lignes) {
            return StockService(auth()).verifierReception(std::move(montree), date, std::move(lignes));
        },
        [this, id = appro.id] { return StockService(auth()).relireAppro(id); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ReceptionDialog::enregistree, this,
            [this] { _apresChangement(u"Réception enregistrée — stock mis à jour"_s); });
    // An earlier reception found recorded raised the stock: the lists under the dialog show it.
    connect(dialog, &ReceptionDialog::anterieureEnregistree, this, [this] { charger(true); });
    dialog->open();
}

void StockScreen::_imprimerBonCommande(const StockAppro &appro)
{
    // Async::run starts the coroutine and returns; the PDF is made after the configuration is
    // there.
    Async::run(this, _imprimer(appro));
}

QCoro::Task<> StockScreen::_imprimer(StockAppro appro)
{
    // The screen can be destroyed while the configuration is read; the guard detects that once the
    // read is back.
    const QPointer<StockScreen> ecran(this);
    // A copy of the configuration already loaded; only when none was loaded is it read from the
    // server.
    std::optional<ConfigHotel> config = _config;
    // A purchase order goes out under the hotel's name: without its configuration, none is made.
    if (!config)
        config = co_await ParametresService(auth()).lireConfig();
    if (!ecran)
        co_return;
    QByteArray octets;
    // A missing configuration or an exception from the generator both leave octets empty, which
    // ends in the single error message below.
    try {
        if (config)
            octets = BonCommandePdf::generer(appro, *config);
    } catch (const std::exception &) {
    }
    if (octets.isEmpty()) {
        MessageBar::show(this, u"Erreur lors de la génération du PDF"_s, MessageBar::Failure);
        co_return;
    }
    // Reaching here means the PDF was made, so config holds a value; the builder keeps copies of
    // the order and the configuration to make the PDF again for the preview without the screen's
    // state.
    PdfBuilder constructeur = [appro, config = *config]() -> QCoro::Task<QByteArray> {
        co_return BonCommandePdf::generer(appro, config);
    };
    // The file name comes from the orders tab and the title from the order's number, so both match
    // what the tab shows.
    co_await ouvrirApercuPdf(this, std::move(constructeur), ApprosTab::nomFichier(appro),
                             u"Bon de commande "_s + BonCommandePdf::numero(appro.id));
}

void StockScreen::_creerInventaire()
{
    // An inventory lists the products, so none is created on an empty stock.
    if (_donnees.produits.isEmpty()) {
        MessageBar::show(this, u"Aucun produit en stock pour créer un inventaire"_s, MessageBar::Failure);
        return;
    }
    // One creation at a time: a second press while one is out would open a second inventory.
    if (_creationInventaire)
        return;
    // This form answers through the callback; declining does nothing.
    Confirmation::demander(
        this, u"Nouvel inventaire"_s, u"Créer un inventaire avec tous les produits actifs ?"_s, u"Annuler"_s,
        u"Créer"_s, AppTheme::positive(), [this] {
            // The callback runs only once the user answers, so a creation started in the meantime
            // is checked for again here.
            if (_creationInventaire)
                return;
            // One inventory open at a time: one the stock read since shows open is not made twice.
            if (nbEnCours() > 0) {
                MessageBar::show(this, u"Un inventaire est déjà en cours"_s, MessageBar::Warning);
                return;
            }
            // Set before the call and cleared in _inventaireCree, whatever the outcome.
            _creationInventaire = true;
            // Once, planned on the inventories as the screen shows them: a creation whose reply was lost is
            // looked for among the inventories when asked again, before anything is sent.
            Async::when(this, StockService(auth()).creerInventaireUneFois(_donnees.inventaires),
                        [this](Api::Creation creation) { _inventaireCree(creation.issue); });
        });
}

void StockScreen::_inventaireCree(const Api::WriteOutcome &issue)
{
    // Cleared first, so every branch below allows the next creation.
    _creationInventaire = false;
    // A creation done, left unknown, or replaced by one recorded earlier ends with the stock read
    // again; a plain failure changes nothing and shows only the red bar.
    if (issue.done())
        _apresChangement(u"Inventaire créé — saisissez les quantités comptées"_s);
    else if (issue.unknown())
        _apresChangement(u"Création non confirmée : "_s + issue.message, true);
    else if (issue.earlierRecorded) {
        // What the server recorded in its place is said as it is, and shown by the read that follows.
        charger(true);
        MessageBar::show(this, issue.message, MessageBar::Warning);
    } else
        MessageBar::show(this,
                         issue.message.isEmpty() ? u"Erreur lors de la création"_s
                                                 : u"Erreur lors de la création : "_s + issue.message,
                         MessageBar::Failure);
}

void StockScreen::_showSaisieInventaire(const StockInventaire &inventaire)
{
    auto *dialog = new SaisieInventaireDialog(
        inventaire,
        [this](int ligneId, double quantite) {
            return StockService(auth()).majLigneInventaire(ligneId, quantite);
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Each line goes out through majLigneInventaire by its line id; the lists are read again once
    // the dialog says fermee.
    connect(dialog, &SaisieInventaireDialog::fermee, this, [this] { charger(true); });
    dialog->open();
}

void StockScreen::_cloturerInventaire(const StockInventaire &inventaire)
{
    // French plural from 2 on: n = 1 gives "1 article saisi.", n = 3 gives "3 articles saisis.",
    // the %2 filling both words.
    const int n = inventaire.nbLignesSaisies();
    const QString s = n >= 2 ? u"s"_s : QString();
    const QString texte = u"%1 article%2 saisi%2.\nLes écarts seront appliqués au stock."_s.arg(n).arg(s);
    Confirmation::demander(
        this, u"Clôturer l'inventaire ?"_s, texte, u"Annuler"_s, u"Clôturer"_s, AppTheme::positive(),
        [this, id = inventaire.id] {
            // Once: a lost reply is decided on the inventory read back, never sent again blindly.
            Async::when(this, StockService(auth()).cloturerInventaireUneFois(id),
                        [this](Api::WriteOutcome issue) {
                            // Only a closing done is followed by a read; any other outcome shows
                            // its message, or a default when empty.
                            if (issue.done())
                                _apresChangement(u"Inventaire clôturé — stock mis à jour"_s);
                            else
                                MessageBar::show(this,
                                                 issue.message.isEmpty()
                                                     ? u"Erreur lors de la clôture"_s
                                                     : u"Erreur lors de la clôture : "_s + issue.message,
                                                 MessageBar::Failure);
                        });
        });
}

void StockScreen::_annulerInventaire(const StockInventaire &inventaire)
{
    Confirmation::demander(
        this, u"Annuler l'inventaire ?"_s,
        u"L'inventaire sera supprimé définitivement.\nAucune modification de stock ne sera appliquée."_s,
        u"Non"_s, u"Annuler l'inventaire"_s, AppTheme::negative(), [this, id = inventaire.id] {
            // The call answers with a bool: true leads to a silent read with its message, false to
            // the red bar alone.
            Async::when(this, StockService(auth()).annulerInventaire(id), [this](bool annule) {
                if (annule)
                    _apresChangement(u"Inventaire annulé"_s);
                else
                    MessageBar::show(this, u"Erreur lors de l'annulation"_s, MessageBar::Failure);
            });
        });
}
