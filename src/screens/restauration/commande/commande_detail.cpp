// The order sheet.
#include "screens/restauration/commande/commande_detail.h"

#include "base/formatters.h"
#include "documents/addition_restaurant.h"
#include "screens/restauration/commande/article_picker.h"
#include "screens/restauration/commande/client_nom_dialog.h"
#include "screens/restauration/commande/commande_entete.h"
#include "screens/restauration/commande/impression_ticket.h"
#include "screens/restauration/commande/ligne_delegate.h"
#include "screens/restauration/commande/lignes_model.h"
#include "screens/restauration/commande/mode_encaissement_dialog.h"
#include "screens/restauration/commande/transfert_chambre_dialog.h"
#include "screens/restauration/restaurant_actions.h"
#include "screens/restauration/restaurant_store.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/bottom_sheet.h"
#include "widgets/busy_button.h"
#include "widgets/card_delegate.h"
#include "widgets/confirmation.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/runs_bar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Width in pixels from which both columns sit side by side with the tab bar hidden. Below it,
// _disposer shows one column at a time, chosen by the tab.
constexpr int largeurDeuxColonnes = 600;

// Builds a column's title bar: an 18-pixel icon in the muted text colour, then the title, which
// takes the remaining width through stretch 1.
QWidget *titreColonne(char16_t glyphe, const QString &titre, QWidget *parent)
{
    auto *barre = new QWidget(parent);
    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(0, 4, 0, 4);
    auto *icone = new IconLabel(glyphe, &AppTheme::mutedText, 18, barre);
    auto *libelle = new QLabel(titre, barre);
    AppTheme::setTextStyle(libelle, AppTheme::TextStyle::TitleMedium);
    ligne->addWidget(icone);
    ligne->addWidget(libelle, 1);
    return barre;
}

// The foot of a column: its label on the left, its amount in bold on the right.
QLayout *piedColonne(const QString &libelle, QLabel *montant, QWidget *parent)
{
    // The layout is returned without a parent, and the caller's addLayout takes it over. The
    // amount label is only restyled here; it stays with the widget that created it.
    auto *ligne = new QHBoxLayout;
    auto *texte = new QLabel(libelle, parent);
    AppTheme::setTextStyle(texte, AppTheme::TextStyle::BodyMedium);
    AppTheme::setTextStyle(montant, AppTheme::TextStyle::CardTitle);
    ligne->addWidget(texte, 1);
    ligne->addWidget(montant);
    return ligne;
}

// The lines of a column, or its text when it has none.
QStackedWidget *listeOuTexte(LignesModel *modele, QLabel *vide, const QString &nom, QWidget *parent,
                             CardDelegate **delegue)
{
    // Page 0 holds the empty-state text and page 1 the list. Callers pick the page with
    // setCurrentIndex(empty ? 0 : 1). The delegate is handed back through delegue so the caller
    // can connect its buttonClicked.
    auto *pile = new QStackedWidget(parent);
    auto *liste = new CardListView(pile);
    liste->setObjectName(nom);
    liste->setAccessibleName(nom);
    liste->setModel(modele);
    *delegue = new LigneDelegate(*modele, liste);
    liste->setItemDelegate(*delegue);
    // vide may arrive without a parent, as the bill column's label does; it is reparented to the
    // stack before being added.
    vide->setParent(pile);
    vide->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(vide, AppTheme::TextStyle::EmptyState);
    pile->addWidget(vide);
    pile->addWidget(liste);
    return pile;
}

// Builds a themed button. An invalid QColor means no accent. The icon ink is onPrimary for a
// Filled button, otherwise the accent if one is given, otherwise the theme's accentText.
QPushButton *bouton(char16_t glyphe, const QString &texte, const QString &nom, AppTheme::ButtonKind genre,
                    const QColor &accent, QWidget *parent)
{
    auto *b = new QPushButton(texte, parent);
    // The icon takes the accent of the theme in force, and again after a change of theme.
    AppTheme::follow(b, [b, glyphe, genre, accent] {
        // Example: Abandon is Outlined with AppTheme::negative(), so its icon is drawn in that
        // colour. The pay button is Filled, so it gets onPrimary whatever accent is passed.
        const QColor encre = genre == AppTheme::ButtonKind::Filled ? AppTheme::current().onPrimary
                             : accent.isValid()                    ? accent
                                                                   : AppTheme::current().accentText;
        b->setIcon(MaterialIcons::icon(glyphe, encre));
    });
    b->setObjectName(nom);
    // The accessible name copies the text at creation. The pay button starts with empty text, so
    // _actualiser sets both its text and its accessible name later.
    b->setAccessibleName(texte);
    AppTheme::setButtonKind(b, genre);
    if (accent.isValid())
        AppTheme::setAccent(b, accent);
    return b;
}
} // namespace

// Both line models read the same order from the store, one for the ticket column and one for the
// bill. The ticket printer is tied to the same order id.
CommandeDetail::CommandeDetail(RestaurantActions &actions, int commandeId, QWidget *parent)
    : QWidget(parent)
    , _actions(actions)
    , _commandeId(commandeId)
    , _impression(new ImpressionTicket(actions.store(), commandeId, this))
    , _entete(new CommandeEntete(this))
    , _onglets(new QTabBar(this))
    , _lignesBon(new LignesModel(actions.store(), commandeId, LignesModel::Colonne::Bon, this))
    , _lignesAddition(new LignesModel(actions.store(), commandeId, LignesModel::Colonne::Addition, this))
{
    setObjectName(u"commandeDetail"_s);
    setAccessibleName(u"Commande"_s);
    // The header's pencil button opens the client name dialog.
    connect(_entete, &CommandeEntete::editerClient, this, &CommandeDetail::_editerClientNom);

    _onglets->setObjectName(u"ongletsCommande"_s);
    _onglets->addTab(MaterialIcons::icon(MaterialIcons::print, AppTheme::current().mutedText),
                     u"Bon de commande"_s);
    _onglets->addTab(MaterialIcons::icon(MaterialIcons::receipt, AppTheme::current().mutedText),
                     u"Addition"_s);
    _onglets->setExpanding(true);
    // Changing tab re-runs the layout, so in a narrow sheet only the column of the chosen tab
    // shows.
    connect(_onglets, &QTabBar::currentChanged, this, &CommandeDetail::_disposer);

    _bon = _creerBon();
    _addition = _creerAddition();
    _separateur = AppTheme::divider(Qt::Vertical, this);
    auto *colonnes = new QHBoxLayout;
    colonnes->setContentsMargins(16, 0, 16, 0);
    colonnes->setSpacing(12);
    colonnes->addWidget(_bon, 1);
    colonnes->addWidget(_separateur);
    colonnes->addWidget(_addition, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(_entete);
    layout->addWidget(AppTheme::divider(Qt::Horizontal, this));
    layout->addWidget(_onglets);
    layout->addLayout(colonnes, 1);
    // The run bar takes the screen's responses for "fiche_" runs. montrer narrows it to the run
    // whose key is this order's cleRun, so other orders' runs stay off this sheet.
    RunsBar::Reponses reponses = actions.reponsesRuns(u"fiche_"_s);
    reponses.montrer = [cle = RestaurantService::cleRun(commandeId)](const SessionRuns::Run &run) {
        return run.key == cle;
    };
    _runCommande = new RunsBar(actions.runs(), RestaurantService::module, std::move(reponses), this);
    _runCommande->setObjectName(u"runCommande"_s);
    layout->addWidget(_runCommande);
    layout->addWidget(_pied = _creerPied());

    // Three sources redraw the sheet: the printer's busy state, any change in the store, and any
    // change in the session's runs.
    connect(_impression, &ImpressionTicket::enCoursChange, this, &CommandeDetail::_actualiser);
    connect(&actions.store(), &RestaurantStore::changed, this, &CommandeDetail::_actualiser);
    connect(&actions.runs(), &SessionRuns::changed, this, &CommandeDetail::_actualiser);
    // The sheet lives on the window and the session's runs outlive the screen: once the screen, its
    // orders and its actions are gone, the sheet has nothing left to show or to do, and closes.
    connect(&actions, &QObject::destroyed, this, [this] {
        // Once set, _actualiser returns at once, so nothing reads the store through the destroyed
        // actions. The disabled sheet ignores clicks until it is dismissed.
        _ecranParti = true;
        setEnabled(false);
        Q_EMIT termine();
    });
    // The first draw fills every label and button before the first layout. _disposer then relies
    // on the tab index that addTab has already set.
    _actualiser();
    _disposer();
}

BottomSheet *CommandeDetail::ouvrir(QWidget *hote, RestaurantActions &actions, int commandeId)
{
    // The detail is created without a parent, and BottomSheet::open places it in the sheet over
    // the host's window. Because termine dismisses the sheet, every path that emits termine closes
    // it.
    auto *detail = new CommandeDetail(actions, commandeId);
    BottomSheet *feuille = BottomSheet::open(hote, detail, 1100);
    connect(detail, &CommandeDetail::termine, feuille, &BottomSheet::dismiss);
    return feuille;
}

// The width hint is fixed at 900. When the detail is its own top-level window, window() is itself
// and the height falls back to 700.
QSize CommandeDetail::sizeHint() const
{
    // 90 % of the window's height.
    return {900, window() != this ? int(window()->height() * 0.9) : 700};
}

const Commande *CommandeDetail::_commande() const
{
    // Returns null once the store no longer holds the order; every caller checks for that before
    // reading.
    return _actions.store().commande(_commandeId);
}

bool CommandeDetail::_runGarde() const
{
    return _actions.runDe(_commandeId).has_value();
}

QWidget *CommandeDetail::_creerBon()
{
    // The ticket column holds the pending lines, the add button, the subtotal, the send button and
    // the abandon button, from top to bottom.
    auto *colonne = new QWidget(this);
    colonne->setObjectName(u"colonneBon"_s);
    _videBon = new QLabel;
    CardDelegate *delegue = nullptr;
    _etatBon = listeOuTexte(_lignesBon, _videBon, u"lignesBon"_s, colonne, &delegue);
    // The delegate button on a pending line lowers it by one through "diminuer". The result is
    // ignored because the store's change signal triggers the redraw.
    connect(delegue, &CardDelegate::buttonClicked, this, [this](const QModelIndex &index) {
        Async::when(this, _actions.modifierLigne(_commandeId, _lignesBon->ligne(index).id, u"diminuer"_s),
                    [](bool) {});
    });
    _ajouterArticles = bouton(MaterialIcons::add, u"Ajouter des articles"_s, u"ajouterArticles"_s,
                              AppTheme::ButtonKind::Outlined, QColor(), colonne);
    connect(_ajouterArticles, &QPushButton::clicked, this, &CommandeDetail::_showArticlePicker);
    _sousTotal = new QLabel(colonne);
    _sousTotal->setObjectName(u"sousTotal"_s);
    // While busy, the button shows "Envoi…". _actualiser leaves its text and enabled state alone
    // for as long as it stays busy.
    _envoyer = new BusyButton(MaterialIcons::send, u"Valider & envoyer"_s, u"Envoi…"_s, colonne);
    _envoyer->setObjectName(u"validerEnvoyer"_s);
    _envoyer->setAccessibleName(u"Valider et envoyer"_s);
    AppTheme::setButtonKind(_envoyer, AppTheme::ButtonKind::Filled);
    connect(_envoyer, &QPushButton::clicked, this, &CommandeDetail::_validerEtEnvoyer);
    _abandon = bouton(MaterialIcons::deleteOutline, u"Abandon"_s, u"abandon"_s,
                      AppTheme::ButtonKind::Outlined, AppTheme::negative(), colonne);
    connect(_abandon, &QPushButton::clicked, this, &CommandeDetail::_abandonnerBon);

    auto *layout = new QVBoxLayout(colonne);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titreColonne(MaterialIcons::print, u"Bon de commande"_s, colonne));
    layout->addWidget(_etatBon, 1);
    layout->addWidget(_ajouterArticles);
    layout->addLayout(piedColonne(u"Sous-total"_s, _sousTotal, colonne));
    layout->addWidget(_envoyer);
    layout->addWidget(_abandon);
    return colonne;
}

QWidget *CommandeDetail::_creerAddition()
{
    auto *colonne = new QWidget(this);
    colonne->setObjectName(u"colonneAddition"_s);
    CardDelegate *delegue = nullptr;
    // The empty label is created without a parent; listeOuTexte reparents it into the stack.
    _etatAddition = listeOuTexte(_lignesAddition, new QLabel(u"Aucun article validé"_s), u"lignesAddition"_s,
                                 colonne, &delegue);
    // The delegate button on a merged bill line takes one unit back through _retour.
    connect(delegue, &CardDelegate::buttonClicked, this, &CommandeDetail::_retour);
    _total = new QLabel(colonne);
    _total->setObjectName(u"totalAddition"_s);
    _imprimer = bouton(MaterialIcons::receipt, u"Imprimer"_s, u"imprimerAddition"_s,
                       AppTheme::ButtonKind::Outlined, QColor(), colonne);
    connect(_imprimer, &QPushButton::clicked, this, &CommandeDetail::_ouvrirAddition);

    auto *layout = new QVBoxLayout(colonne);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titreColonne(MaterialIcons::receiptLong, u"Addition"_s, colonne));
    layout->addWidget(_etatAddition, 1);
    layout->addLayout(piedColonne(u"Total"_s, _total, colonne));
    layout->addWidget(_imprimer);
    return colonne;
}

QWidget *CommandeDetail::_creerPied()
{
    // Every footer action ends in _remettre, so each one closes the sheet. The pay button gets its
    // text, with the amount, only in _actualiser.
    auto *pied = new QWidget(this);
    pied->setObjectName(u"piedCommande"_s);
    auto *annuler = bouton(MaterialIcons::cancel, u"Annuler"_s, u"annulerCommande"_s,
                           AppTheme::ButtonKind::Outlined, AppTheme::negative(), pied);
    connect(annuler, &QPushButton::clicked, this, &CommandeDetail::_confirmerAnnulation);
    _chambre = bouton(MaterialIcons::hotel, u"Chambre"_s, u"transfertChambre"_s,
                      AppTheme::ButtonKind::Outlined, QColor(), pied);
    connect(_chambre, &QPushButton::clicked, this, &CommandeDetail::_showTransfertChambre);
    _payer = bouton(MaterialIcons::payments, QString(), u"encaisser"_s, AppTheme::ButtonKind::Filled,
                    QColor(), pied);
    connect(_payer, &QPushButton::clicked, this, &CommandeDetail::_showModeEncaissement);
    auto *colonne = new QVBoxLayout(pied);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, pied));
    auto *ligne = new QHBoxLayout;
    ligne->setContentsMargins(16, 8, 16, 12);
    ligne->addWidget(annuler);
    ligne->addWidget(_chambre);
    ligne->addWidget(_payer, 1);
    colonne->addLayout(ligne);
    return pied;
}

void CommandeDetail::_actualiser()
{
    // After the screen's actions are destroyed, reading _commande would go through a store that no
    // longer exists.
    if (_ecranParti)
        return;
    const Commande *c = _commande();
    // When the store no longer holds the order, the sheet asks to close and draws nothing.
    if (!c) {
        Q_EMIT termine();
        return;
    }
    const bool ouverte = c->statut == u"ouverte";
    const bool impression = _impression->enCours();
    _entete->afficher(*c);

    // The lines AdditionRestaurant::enAttente returns fill the ticket column, and their sum is the
    // subtotal. An empty list shows page 0 with its text.
    const QList<CommandeLigne> enAttente = AdditionRestaurant::enAttente(c->lignes);
    // The empty text depends on whether articles can still be added, which is only while the
    // order's statut is "ouverte".
    _videBon->setText(ouverte ? u"Appuyez sur +\npour ajouter"_s : u"Aucun nouvel article"_s);
    _etatBon->setCurrentIndex(enAttente.isEmpty() ? 0 : 1);
    _ajouterArticles->setVisible(ouverte);
    _sousTotal->setText(Formatters::montant(AdditionRestaurant::somme(enAttente)));
    // During a send, the handler in _validerEtEnvoyer clears busy first and then calls _actualiser
    // again, so the button's state catches up then.
    if (!_envoyer->isBusy()) {
        _envoyer->setIdleText(enAttente.isEmpty() ? u"Tout validé"_s : u"Valider & envoyer"_s);
        // Example: with two pending lines while a ticket prints, the button reads "Valider &
        // envoyer" but stays disabled. When printing ends, enCoursChange redraws it and enables
        // it.
        _envoyer->setEnabled(!enAttente.isEmpty() && !impression);
    }
    _abandon->setVisible(!enAttente.isEmpty());
    // Abandon shows only when lines are pending. It stays disabled while a send is out or a ticket
    // prints.
    _abandon->setEnabled(!_envoiEnCours && !impression);

    // The bill is rebuilt from the order and the store's config on each redraw. Its total goes to
    // the bill column, and its aPayer amount goes on the pay button.
    const AdditionRestaurant addition = AdditionRestaurant::de(*c, _actions.store().config());
    _etatAddition->setCurrentIndex(addition.estVide() ? 0 : 1);
    _total->setText(Formatters::montant(addition.total));
    _imprimer->setEnabled(!impression);

    // One amount for the bill, on this button and in the payment dialog: nothing to pay, nothing to close.
    // A close the session holds for the order stands in place of the footer until it is settled.
    _pied->setVisible(ouverte && !_runGarde());
    _payer->setText(u"Encaisser "_s + Formatters::montant(addition.aPayer()));
    _payer->setAccessibleName(_payer->text());
    // An order whose closing is out with the server is closed by nothing else meanwhile.
    const bool enCloture = _actions.store().enCloture(_commandeId);
    // Example: while the store marks the order as closing, the whole footer is greyed, including
    // Annuler. With an empty bill only Encaisser and Chambre are disabled, so cancelling stays
    // possible.
    _pied->setEnabled(!enCloture);
    _payer->setEnabled(!addition.estVide());
    _chambre->setEnabled(!addition.estVide());
}

void CommandeDetail::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, so width() is already the new width when _disposer reads it.
    QWidget::resizeEvent(event);
    _disposer();
}

void CommandeDetail::_disposer()
{
    // Example: at width 480 the tab bar shows, the separator hides, and only the column of the
    // current tab is visible. At 700 both columns show and the tabs hide.
    const bool cote = width() >= largeurDeuxColonnes;
    _onglets->setVisible(!cote);
    _separateur->setVisible(cote);
    _bon->setVisible(cote || _onglets->currentIndex() == 0);
    _addition->setVisible(cote || _onglets->currentIndex() == 1);
}

void CommandeDetail::_showArticlePicker()
{
    // The picker works on the store's menu at the moment it opens. It has no parent and is placed
    // by BottomSheet::open, 720 wide.
    auto *picker = new ArticlePicker(_actions.store().menu());
    BottomSheet *feuille = BottomSheet::open(this, picker, 720);
    connect(picker, &ArticlePicker::ajouter, this, [this, feuille](const QList<CommandeLigne> &lignes) {
        // Each line shows at once; the server's answers follow, one by one.
        for (const CommandeLigne &ligne : lignes)
            Async::run(_actions.parentWidget(), _actions.ajouterLigne(_commandeId, ligne));
        // The picker closes straight away without waiting for any answer.
        feuille->dismiss();
    });
}

void CommandeDetail::_validerEtEnvoyer()
{
    const Commande *c = _commande();
    // The pending lines are checked again from the store at click time. A missing order or no
    // pending line only shows a neutral message.
    if (!c || AdditionRestaurant::enAttente(c->lignes).isEmpty()) {
        MessageBar::show(this, u"Aucun article en attente de validation"_s, MessageBar::Neutral, 2s);
        return;
    }
    // _envoiEnCours is set before the redraw so Abandon is disabled at once. It is cleared before
    // the redraw that follows the answer.
    _envoiEnCours = true;
    _envoyer->setBusy(true);
    _actualiser();
    Async::when(
        this, _actions.validerLignes(_commandeId), [this](std::optional<QList<CommandeLigne>> envoyees) {
            _envoiEnCours = false;
            _envoyer->setBusy(false);
            _actualiser();
            if (!envoyees) {
                MessageBar::show(this, u"Erreur lors de la validation"_s, MessageBar::Failure, 3s);
                return;
            }
            MessageBar::show(this, u"Envoyé en cuisine ✓"_s, MessageBar::Success, 2s);
            _impression->proposer(AdditionRestaurant::cumuler(*envoyees), u"Bon de commande"_s, false, true);
        });
}

void CommandeDetail::_abandonnerBon()
{
    const Commande *c = _commande();
    if (!c)
        return;
    // The ids are collected from the store at click time and captured by value in the
    // confirmation. The count in the text is the number of lines, not of units: three lines of two
    // units each read "3 article(s)".
    QList<int> ids;
    for (const CommandeLigne &ligne : AdditionRestaurant::enAttente(c->lignes))
        ids.append(ligne.id);
    if (ids.isEmpty())
        return;
    const QString texte =
        u"%1 article(s) non envoyé(s) en cuisine seront supprimés.\nL'addition reste inchangée."_s.arg(
            ids.size());
    Confirmation::demander(this, u"Abandonner le bon ?"_s, texte, u"Annuler"_s, u"Abandonner"_s,
                           AppTheme::negative(), [this, ids] {
                               // One line after the other, each answer awaited before the next.
                               const auto supprimer = [](RestaurantActions &actions, int commandeId,
                                                         QList<int> lignes) -> QCoro::Task<> {
                                   // The coroutine takes the order id and the ids by value, and
                                   // checks the guard before each request. Once the actions object
                                   // is destroyed, the remaining lines are skipped.
                                   QPointer<QObject> garde(&actions);
                                   for (const int ligne : lignes)
                                       if (garde)
                                           co_await actions.modifierLigne(commandeId, ligne, u"supprimer"_s);
                               };
                               Async::run(this, supprimer(_actions, _commandeId, ids));
                           });
}

void CommandeDetail::_editerClientNom()
{
    const Commande *c = _commande();
    if (!c)
        return;
    // The save callback captures the actions and the order id, not the sheet. The dialog opens
    // with the current client name, or empty when there is none.
    RestaurantActions &actions = _actions;
    const int id = _commandeId;
    auto *dialogue = new ClientNomDialog(
        c->clientNom.value_or(QString()),
        [&actions, id](QString nom) { return actions.mettreAJourClient(id, nom); }, this);
    dialogue->open();
}

void CommandeDetail::_retour(const QModelIndex &index)
{
    const Commande *c = _commande();
    if (!c)
        return;
    // The first sent line of that article at that price loses one unit.
    const CommandeLigne &cumul = _lignesAddition->ligne(index);
    // Example: the bill shows article 7 at 5.00 with two units merged from two sent lines. The
    // first valid line of article 7 at 5.00 in the order's list is lowered by one. When no sent
    // line matches, nothing is sent.
    const auto ligne = std::find_if(c->lignes.cbegin(), c->lignes.cend(), [&cumul](const CommandeLigne &l) {
        return l.valide && l.articleId == cumul.articleId && l.prixUnitaire == cumul.prixUnitaire;
    });
    if (ligne == c->lignes.cend())
        return;
    Async::when(this, _actions.modifierLigne(_commandeId, ligne->id, u"diminuer"_s), [](bool) {});
}

void CommandeDetail::_remettre(std::function<void()> action)
{
    // The action starts first and termine follows, so the closing request is already under way
    // when the sheet is dismissed.
    action();
    Q_EMIT termine();
}

void CommandeDetail::_showModeEncaissement()
{
    const Commande *c = _commande();
    // Nothing opens while the session holds a run for the order. The dialog gets the same
    // AdditionRestaurant that gives the pay button its amount.
    if (!c || _runGarde())
        return;
    const AdditionRestaurant addition = AdditionRestaurant::de(*c, _actions.store().config());
    auto *dialogue = new ModeEncaissementDialog(addition, _actions.store().config(), this);
    connect(dialogue, &ModeEncaissementDialog::modeChoisi, this, [this](const QString &mode) {
        _remettre([this, mode] {
            // The close carries no room, only the chosen mode. It runs under the actions' parent
            // widget rather than the sheet, which termine dismisses right after.
            Async::run(_actions.parentWidget(), _actions.cloturer(_commandeId, std::nullopt, mode));
        });
    });
    dialogue->open();
}

void CommandeDetail::_showTransfertChambre()
{
    const Commande *c = _commande();
    if (!c || _runGarde())
        return;
    RestaurantActions &actions = _actions;
    // An internal order starts from its own room; any other order starts from none. The list of
    // occupied rooms is fetched through the callback, which captures only the actions.
    auto *dialogue = new TransfertChambreDialog(
        c->estInterne() ? c->chambreNumero : std::nullopt, [&actions] { return actions.chambresOccupees(); },
        this);
    connect(dialogue, &TransfertChambreDialog::transferer, this, [this](const ChambreOccupee &chambre) {
        _remettre([this, chambre] {
            // The transfer is a close carrying the chosen room and the mode "chambre".
            Async::run(_actions.parentWidget(), _actions.cloturer(_commandeId, chambre, u"chambre"_s));
        });
    });
    dialogue->open();
}

void CommandeDetail::_confirmerAnnulation()
{
    // The run is checked before asking. The cancellation starts only on confirmation, and the
    // sheet then closes.
    if (_runGarde())
        return;
    Confirmation::demander(
        this, u"Annuler la commande ?"_s, u"Cette action est irréversible."_s, u"Non"_s, u"Oui, annuler"_s,
        AppTheme::negative(), [this] {
            _remettre([this] { Async::run(_actions.parentWidget(), _actions.annuler(_commandeId)); });
        });
}

void CommandeDetail::_ouvrirAddition()
{
    const Commande *c = _commande();
    // A missing order and an order with no sent line both end in the same neutral message.
    // Otherwise the merged sent lines are offered for printing as "Addition complète".
    const QList<CommandeLigne> envoyees =
        c ? AdditionRestaurant::envoyees(c->lignes) : QList<CommandeLigne>();
    if (envoyees.isEmpty()) {
        MessageBar::show(this, u"Aucun article validé dans la commande"_s, MessageBar::Neutral, 2s);
        return;
    }
    _impression->proposer(AdditionRestaurant::cumuler(envoyees), u"Addition complète"_s, true, false);
}
