// The new laundry order.
#include "screens/pressing/nouvelle/nouvelle_commande_pressing_dialog.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "documents/ticket_depot_pressing_pdf.h"
#include "screens/loisirs/choix_chambre.h"
#include "screens/pressing/pressing_looks.h"
#include "widgets/app_theme.h"
#include "widgets/choice_button.h"
#include "widgets/filter_chips.h"
#include "widgets/form_rows.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// These two codes drive setOrigine, _peutValider and _commande. Any origin that is not "interne"
// is handled as external.
const QString origineInterne = u"interne"_s;
const QString origineExterne = u"externe"_s;

QLabel *legendeNouvelle(const QString &texte, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Strong);
    return label;
}
} // namespace

// montrees gives the orders on show, which are passed with each save or check. The dialog is built
// top to bottom: origin tiles, room block, name block, service chips, scrolled article rows, and a
// footer with the count and total. The submit signal leads to _valider.
NouvelleCommandePressingDialog::NouvelleCommandePressingDialog(
    const QList<TarifPressing> &tarifs, ChoixChambre::Chargeur chambres,
    std::function<QList<CommandePressing>()> montrees, Enregistrer enregistrer, Enregistrer verifier,
    QWidget *parent)
    : FormDialog(u"Nouvelle commande pressing"_s, MaterialIcons::check, u"Enregistrer"_s, parent)
    , _tarifs(tarifs)
    , _montrees(std::move(montrees))
    , _enregistrer(std::move(enregistrer))
    , _verifier(std::move(verifier))
    , _interne(new ChoiceButton(MaterialIcons::hotel, u"Interne"_s, AppTheme::catalogueColor(u"pressing"),
                                ChoiceButton::Shape::Tile, this))
    , _externe(new ChoiceButton(MaterialIcons::person, u"Externe"_s, AppTheme::outsider(),
                                ChoiceButton::Shape::Tile, this))
    , _chambre(new ChoixChambre(std::move(chambres), u"Sélectionner une chambre"_s,
                                u"Aucune chambre occupée actuellement"_s, this))
{
    setObjectName(u"nouvelleCommandePressingDialog"_s);
    setMinimumWidth(460);
    setAccent(AppTheme::catalogueColor(u"pressing"));

    body()->addWidget(legendeNouvelle(u"Origine"_s, this));
    // The button group makes the two origin tiles exclusive, so only one can be checked at a time.
    auto *origines = new QButtonGroup(this);
    auto *ligneOrigines = new QHBoxLayout;
    for (ChoiceButton *tuile : {_interne, _externe}) {
        tuile->setMutedWhenOff(true);
        origines->addButton(tuile);
        ligneOrigines->addWidget(tuile);
    }
    _interne->setObjectName(u"origine_interne"_s);
    _externe->setObjectName(u"origine_externe"_s);
    connect(_interne, &QAbstractButton::clicked, this, [this] { setOrigine(origineInterne); });
    connect(_externe, &QAbstractButton::clicked, this, [this] {
        setOrigine(origineExterne);
        // Choosing the external origin puts focus straight into the name field, since a name is
        // what that origin needs before submitting.
        _nom->lineEdit()->setFocus();
    });
    body()->addLayout(ligneOrigines);

    // Choosing or clearing a room reruns _maj, which updates the confirmation line and whether
    // submitting is allowed.
    connect(_chambre, &ChoixChambre::change, this, &NouvelleCommandePressingDialog::_maj);
    auto *chambre = new QWidget(this);
    auto *colonneChambre = new QVBoxLayout(chambre);
    colonneChambre->setContentsMargins(0, 0, 0, 0);
    colonneChambre->addWidget(_chambre);
    _confirmation = new QWidget(chambre);
    _confirmation->setObjectName(u"confirmationChambre"_s);
    auto *ligneConfirmation = new QHBoxLayout(_confirmation);
    ligneConfirmation->setContentsMargins(0, 0, 0, 0);
    ligneConfirmation->addWidget(
        new IconLabel(MaterialIcons::checkCircle, AppTheme::positive(), 16, _confirmation));
    _confirmationTexte = new QLabel(_confirmation);
    AppTheme::setTextStyle(_confirmationTexte, AppTheme::TextStyle::Caption);
    AppTheme::setInk(_confirmationTexte, AppTheme::positive());
    ligneConfirmation->addWidget(_confirmationTexte, 1);
    colonneChambre->addWidget(_confirmation);
    _blocChambre = FormRows::captioned(u"Chambre occupée"_s, chambre, this);
    body()->addWidget(_blocChambre);
    _nom = new TextField(u"Saisir le nom du client *"_s, u"nomClient"_s, QString(), this);
    _nom->setLeadingIcon(MaterialIcons::person);
    // Each keystroke in the name rechecks whether the order may be submitted.
    connect(_nom->lineEdit(), &QLineEdit::textChanged, this, &NouvelleCommandePressingDialog::_maj);
    _blocNom = FormRows::captioned(u"Nom du client"_s, _nom, this);
    body()->addWidget(_blocNom);

    body()->addWidget(legendeNouvelle(u"Type de service"_s, this));
    QList<FilterChips::Chip> puces;
    for (const QString &code : PressingLooks::services())
        puces.append(
            {code, TicketPressingService::libelleService(code), PressingLooks::couleurService(code)});
    _services = new FilterChips(puces, this);
    _services->setObjectName(u"typeService"_s);
    _services->setCurrent(_typeService);
    connect(_services, &FilterChips::chosen, this, &NouvelleCommandePressingDialog::setTypeService);
    body()->addWidget(_services);

    body()->addWidget(legendeNouvelle(u"Sélectionner les articles"_s, this));
    auto *defilement = new QScrollArea(this);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setMinimumHeight(260);
    _articles = new QWidget;
    _lignes = new QVBoxLayout(_articles);
    _lignes->setContentsMargins(0, 0, 0, 0);
    defilement->setWidget(_articles);
    body()->addWidget(defilement, 1);

    auto *pied = new QHBoxLayout;
    _nombre = new QLabel(this);
    _nombre->setObjectName(u"nbArticles"_s);
    AppTheme::setTextStyle(_nombre, AppTheme::TextStyle::Caption);
    _totalLabel = new QLabel(this);
    _totalLabel->setObjectName(u"total"_s);
    AppTheme::setTextStyle(_totalLabel, AppTheme::TextStyle::TitleMedium);
    AppTheme::setInk(_totalLabel, AppTheme::catalogueColor(u"pressing"));
    pied->addWidget(_nombre);
    pied->addStretch();
    pied->addWidget(_totalLabel);
    body()->addLayout(pied);

    connect(this, &FormDialog::submitted, this, &NouvelleCommandePressingDialog::_valider);
    // setOrigine needs _nom and _chambre to exist, because it clears one of them. It starts the
    // dialog as internal with no room chosen. _majArticles then builds the rows and ends in _maj,
    // which leaves submit disabled until an article and a room are chosen.
    setOrigine(origineInterne);
    _majArticles();
}

void NouvelleCommandePressingDialog::setOrigine(const QString &origine)
{
    _origine = origine;
    // Both tiles are set here so that a call from code, and not only a click, shows the right tile
    // as checked.
    _interne->setChecked(origine == origineInterne);
    _externe->setChecked(origine != origineInterne);
    // Each side forgets what the other held: a room chosen, a name typed.
    if (origine == origineInterne)
        _nom->setText(QString());
    else
        _chambre->vider();
    // Only the block for the current origin shows: the room picker for internal, the name field
    // for external.
    _blocChambre->setVisible(origine == origineInterne);
    _blocNom->setVisible(origine != origineInterne);
    _maj();
}

// Another service prices the articles anew: what was counted is emptied.
void NouvelleCommandePressingDialog::setTypeService(const QString &code)
{
    _typeService = code;
    // The chips are kept in step when the service is set from code.
    _services->setCurrent(code);
    _quantites.clear();
    _majArticles();
}

void NouvelleCommandePressingDialog::plus(int index)
{
    // index is a position in _tarifs, the same position each row's buttons capture. The count is
    // stored under cle of that tariff. operator[] inserts 0 for a new key, so the first press
    // gives 1.
    ++_quantites[cle(_tarifs.at(index))];
    _majArticles();
}

void NouvelleCommandePressingDialog::moins(int index)
{
    const Cle c = cle(_tarifs.at(index));
    // A count that drops below 1 is removed, so _quantites only ever holds positive counts. For
    // example, 1 becomes 0 and the key goes.
    if (--_quantites[c] < 1)
        _quantites.remove(c);
    _majArticles();
}

int NouvelleCommandePressingDialog::quantite(int index) const
{
    // An article never counted has no key, so value() returns 0 for it.
    return _quantites.value(cle(_tarifs.at(index)));
}

int NouvelleCommandePressingDialog::nbArticles() const
{
    int n = 0;
    for (int q : _quantites)
        n += q;
    return n;
}

double NouvelleCommandePressingDialog::total() const
{
    double total = 0;
    // The total is taken from _commande(), so only articles priced for the current service count.
    // For example, 2 × 3.00 + 1 × 5.00 gives 11.00.
    for (const CommandePressing c = _commande(); const LignePressing &l : c.articles)
        total += l.quantite * l.tarifUnitaire;
    return total;
}

// Submitting needs at least one article. An internal order also needs a chosen room; an external
// one needs a name that is not blank once trimmed, so a name of only spaces does not pass.
bool NouvelleCommandePressingDialog::_peutValider() const
{
    if (nbArticles() == 0)
        return false;
    if (_origine == origineInterne)
        return _chambre->chambre().has_value();
    return !_nom->text().trimmed().isEmpty();
}

void NouvelleCommandePressingDialog::_maj()
{
    _nombre->setText(u"%1 article(s)"_s.arg(nbArticles()));
    _totalLabel->setText(Formatters::montant(total()));
    const std::optional<ChambreOccupee> choisie = _chambre->chambre();
    _confirmation->setVisible(choisie.has_value());
    if (choisie)
        _confirmationTexte->setText((u"Ch. "_s + choisie->chambreNumero + u" — "_s + choisie->clientNom +
                                     u' ' + choisie->clientPrenom)
                                        .trimmed());
    setSubmitAllowed(_peutValider());
}

// The price list grouped by category, in the order each category first comes; an article without a
// price for the service is not offered.
void NouvelleCommandePressingDialog::_majArticles()
{
    // Every row is rebuilt from nothing. takeAt also removes the old stretch, whose widget() is
    // null, so deleting it is a no-op.
    while (QLayoutItem *item = _lignes->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Categories are listed in the order each first appears in the price list.
    QStringList categories;
    for (const TarifPressing &t : _tarifs)
        if (!categories.contains(t.categorie))
            categories.append(t.categorie);
    const QColor navy = AppTheme::catalogueColor(u"pressing");
    for (const QString &categorie : categories) {
        auto *titre = new QLabel(PressingLooks::titreCategorie(categorie), _articles);
        AppTheme::setTextStyle(titre, AppTheme::TextStyle::Caption);
        _lignes->addWidget(titre);
        // Each category scans the whole price list, so i stays the tariff's position in _tarifs.
        // That keeps plus, moins and the "article_i" object name pointed at the right tariff.
        for (int i = 0; i < _tarifs.size(); ++i) {
            const TarifPressing &t = _tarifs.at(i);
            const std::optional<double> prix = t.tarifPour(_typeService);
            if (t.categorie != categorie || !prix)
                continue;
            const int q = quantite(i);
            auto *ligne = new QFrame(_articles);
            ligne->setObjectName(u"article_%1"_s.arg(i));
            // A counted article gets a tint, a minus button and its count. An uncounted one shows
            // only its plus button.
            if (q > 0)
                AppTheme::setTint(ligne, navy, 0.08);
            auto *rangee = new QHBoxLayout(ligne);
            rangee->setContentsMargins(8, 4, 8, 4);
            auto *nom = new QLabel(t.nom, ligne);
            AppTheme::setTextStyle(nom, AppTheme::TextStyle::BodyMedium);
            rangee->addWidget(nom, 1);
            auto *tarif = new QLabel(Formatters::montant(*prix), ligne);
            AppTheme::setTextStyle(tarif, AppTheme::TextStyle::Caption);
            rangee->addWidget(tarif);
            if (q > 0) {
                auto *moinsBouton = new QToolButton(ligne);
                moinsBouton->setObjectName(u"moins"_s);
                moinsBouton->setAccessibleName(u"Retirer un "_s + t.nom);
                moinsBouton->setIcon(MaterialIcons::icon(MaterialIcons::remove, AppTheme::negative()));
                AppTheme::makeRoundButton(moinsBouton, AppTheme::ButtonKind::Round, 28);
                connect(moinsBouton, &QToolButton::clicked, this, [this, i] { moins(i); });
                rangee->addWidget(moinsBouton);
                auto *nombre = new QLabel(QString::number(q), ligne);
                nombre->setObjectName(u"quantite"_s);
                AppTheme::setTextStyle(nombre, AppTheme::TextStyle::Strong);
                rangee->addWidget(nombre);
            }
            auto *plusBouton = new QToolButton(ligne);
            plusBouton->setObjectName(u"plus"_s);
            plusBouton->setAccessibleName(u"Ajouter un "_s + t.nom);
            plusBouton->setIcon(MaterialIcons::icon(MaterialIcons::add, navy));
            AppTheme::makeRoundButton(plusBouton, AppTheme::ButtonKind::Round, 28);
            connect(plusBouton, &QToolButton::clicked, this, [this, i] { plus(i); });
            rangee->addWidget(plusBouton);
            _lignes->addWidget(ligne);
        }
    }
    // The stretch is added last so the rows stay packed at the top, then _maj refreshes the count,
    // total and submit state.
    _lignes->addStretch();
    _maj();
}

CommandePressing NouvelleCommandePressingDialog::_commande() const
{
    const QDateTime maintenant = Clock::now();
    CommandePressing c;
    // The id and deposit time come from the clock at each call. total() and _valider each build a
    // new order, so two calls never share an id unless they land in the same millisecond.
    c.id = maintenant.toMSecsSinceEpoch();
    c.dateDepot = maintenant;
    c.statut = u"depose"_s;
    c.typeService = _typeService;
    if (_origine == origineInterne) {
        // An internal order with no room chosen leaves the client fields empty. _peutValider keeps
        // such an order from being submitted.
        if (const std::optional<ChambreOccupee> chambre = _chambre->chambre()) {
            c.reservationId = chambre->reservationId;
            c.clientNom = (chambre->clientNom + u' ' + chambre->clientPrenom).trimmed();
            c.chambreNumero = chambre->chambreNumero;
        }
    } else {
        c.clientNom = _nom->text().trimmed();
    }
    // Each line keeps its article's own category.
    for (const TarifPressing &t : _tarifs) {
        const int q = _quantites.value(cle(t));
        // Counts kept for an article that has no price for the current service are left out of the
        // order.
        if (q > 0 && t.tarifPour(_typeService))
            c.articles.append({t.nom, t.categorie, q, t.tarifPour(_typeService).value_or(0)});
    }
    return c;
}

void NouvelleCommandePressingDialog::_valider()
{
    // The task made by each call holds its own copy of the order: nothing of it lives in these lambdas.
    // While the order's outcome is unknown the choices are locked: "Vérifier" looks for it on the orders
    // shown when it was sent; a new press is planned on the orders shown now.
    const CommandePressing commande = _commande();
    // The snapshot of shown orders is taken only for a new send. A check reuses the snapshot taken
    // when the order was sent.
    if (!isToVerify())
        _montreesEnvoi = _montrees();
    const QList<CommandePressing> montrees = _montreesEnvoi;
    submitOnce<Api::Creation>([this, commande, montrees] { return _enregistrer(commande, montrees); },
                              [this, commande, montrees] { return _verifier(commande, montrees); },
                              [this](const Api::Creation &creation) {
                                  // A done outcome closes the dialog. An unknown outcome shows its
                                  // message as a failure. An outcome already recorded earlier
                                  // shows a warning. Any other outcome shows the generic error,
                                  // followed by " — " and the message when there is one.
                                  if (creation.issue.done())
                                      accept();
                                  else if (creation.issue.unknown())
                                      showFailure(creation.issue.message);
                                  else if (creation.issue.earlierRecorded)
                                      showWarning(creation.issue.message);
                                  else
                                      showFailure(u"Erreur : impossible d'enregistrer la commande"_s +
                                                  (creation.issue.message.isEmpty()
                                                       ? QString()
                                                       : u" — "_s + creation.issue.message));
                              });
}
