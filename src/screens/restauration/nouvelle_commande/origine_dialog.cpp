// What the three new-order dialogs share: the waiter and who the order is for.
#include "screens/restauration/nouvelle_commande/origine_dialog.h"

#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_indicator.h"
#include "widgets/dialog_placement.h"
#include "widgets/filter_chips.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/notice_box.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {
// Base of the new-order dialogs: a modal dialog that deletes itself on close. It stacks the title,
// the subclass's top area, the waiter section, the subclass's middle area, the origin section and
// the Annuler/confirm buttons. The waiter is picked from a combo when ServeursLus has names and
// typed otherwise, with a retry notice when reading them failed. An "interne" order needs an
// occupied room read asynchronously through ChargeurChambres, while "externe" takes an optional
// client name. _actualiser keeps the stacked pages and the confirm button in step with this state.
const QString origineInterne = u"interne"_s;
// These chip codes are also what _origine is compared against.
const QString origineExterne = u"externe"_s;

// The information box shown in place of the rooms when none is occupied.
QWidget *aucuneChambre(QWidget *parent)
{
    auto *boite = new QFrame(parent);
    boite->setObjectName(u"aucuneChambre"_s);
    AppTheme::makeCard(boite);
    auto *ligne = new QHBoxLayout(boite);
    auto *icone = new IconLabel(MaterialIcons::infoOutline, &AppTheme::mutedText, 18, boite);
    auto *texte = new QLabel(u"Aucune chambre occupée"_s, boite);
    AppTheme::setTextStyle(texte, AppTheme::TextStyle::BodyMedium);
    ligne->addWidget(icone);
    ligne->addWidget(texte, 1);
    return boite;
}
} // namespace

OrigineDialog::OrigineDialog(const QString &titre, const QString &confirmer, ServeursLus serveurs,
                             ChargeurChambres chargeurChambres, QWidget *parent)
    : QDialog(parent)
    , _serveurs(std::move(serveurs))
    , _chargeurChambres(std::move(chargeurChambres))
    , _haut(new QVBoxLayout)
    , _milieu(new QVBoxLayout)
{
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titre);
    setMinimumWidth(420);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(14);
    auto *entete = new QLabel(titre, this);
    entete->setObjectName(u"titreDialogue"_s);
    AppTheme::setTextStyle(entete, AppTheme::TextStyle::TitleLarge);
    layout->addWidget(entete);
    // Both subclass areas space their widgets by 12.
    for (QVBoxLayout *zone : {_haut, _milieu})
        zone->setSpacing(12);
    layout->addLayout(_haut);
    // The subclass areas sit on either side of the waiter section: _haut above it, _milieu below
    // it.
    layout->addWidget(_creerServeur());
    layout->addLayout(_milieu);
    layout->addWidget(_creerOrigine());
    layout->addStretch(1);

    auto *annuler = new QPushButton(u"Annuler"_s, this);
    annuler->setObjectName(u"annuler"_s);
    AppTheme::setButtonKind(annuler, AppTheme::ButtonKind::Text);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    _confirmer =
        new QPushButton(MaterialIcons::icon(MaterialIcons::playArrow, &AppTheme::onPrimary), confirmer, this);
    _confirmer->setObjectName(u"confirmer"_s);
    // The accessible name collapses "&&" to "&", matching the text as shown.
    _confirmer->setAccessibleName(QString(confirmer).replace(u"&&"_s, u"&"_s));
    _confirmer->setDefault(true);
    AppTheme::setButtonKind(_confirmer, AppTheme::ButtonKind::Filled);
    // The click tests peutValider again even though _actualiser disables the button when it fails.
    connect(_confirmer, &QPushButton::clicked, this, [this] {
        if (peutValider())
            Q_EMIT confirme();
    });
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(annuler);
    actions->addWidget(_confirmer);
    layout->addLayout(actions);

    // The room read starts during construction, so the loading line shows from the first paint.
    _chargerChambres();
}

// Builds the waiter section: failure notice, loading line, labelled combo and text field, all
// present; _montrerServeurs decides which are visible.
QWidget *OrigineDialog::_creerServeur()
{
    auto *section = new QWidget(this);
    auto *colonne = new QVBoxLayout(section);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(8);
    // A list that could not be read is said so, never taken for a restaurant without waiters; the name
    // can still be typed below while it is read again.
    _echecServeurs = NoticeBox::readFailure(
        u"Impossible de lire la liste des serveurs"_s, u"reessayerServeurs"_s, [this] { _relireServeurs(); },
        section);
    _echecServeurs->setObjectName(u"echecServeurs"_s);
    _lectureServeurs = BusyIndicator::thinLine(u"Chargement des serveurs"_s, section);
    _lectureServeurs->setObjectName(u"chargementServeurs"_s);
    _lectureServeurs->hide();

    auto *liste = new QWidget(section);
    _listeServeurs = liste;
    auto *listeColonne = new QVBoxLayout(liste);
    listeColonne->setContentsMargins(0, 0, 0, 0);
    listeColonne->setSpacing(4);
    auto *libelle = new QLabel(u"Serveur"_s, liste);
    AppTheme::setTextStyle(libelle, AppTheme::TextStyle::FieldLabel);
    _serveur = new QComboBox(liste);
    _serveur->setObjectName(u"serveur"_s);
    _serveur->setAccessibleName(u"Serveur"_s);
    libelle->setBuddy(_serveur);
    listeColonne->addWidget(libelle);
    listeColonne->addWidget(_serveur);
    _serveurCtrl = new TextField(u"Nom du serveur"_s, u"nomServeur"_s, QString(), section);
    // Typing reruns _actualiser, so the confirm button enables on the first non-blank character.
    connect(_serveurCtrl->lineEdit(), &QLineEdit::textChanged, this, &OrigineDialog::_actualiser);

    colonne->addWidget(_echecServeurs);
    colonne->addWidget(_lectureServeurs);
    colonne->addWidget(liste);
    colonne->addWidget(_serveurCtrl);
    // The first display uses the names handed to the constructor.
    _montrerServeurs();
    return section;
}

// Refilling the combo drops the chosen waiter. With no names the text field replaces the combo.
// The failure notice is hidden while a reread runs, and the loading line shows instead.
void OrigineDialog::_montrerServeurs()
{
    _serveur->clear();
    _serveur->addItems(_serveurs.noms);
    _listeServeurs->setVisible(!_serveurs.noms.isEmpty());
    _serveurCtrl->setVisible(_serveurs.noms.isEmpty());
    _echecServeurs->setText(_serveurs.echec.value_or(QString()));
    _echecServeurs->setVisible(_serveurs.echec.has_value() && !_lectureServeursEnCours);
    _lectureServeurs->setVisible(_lectureServeursEnCours);
}

void OrigineDialog::_relireServeurs()
{
    // Only one reread runs at a time, and none at all without a relire function.
    if (_lectureServeursEnCours || !_serveurs.relire)
        return;
    _lectureServeursEnCours = true;
    _montrerServeurs();
    // On failure the previous names stay and only the error is stored; on success the names are
    // replaced and the error cleared. The dialog then grows to fit, since the notice or the list
    // may have changed its height.
    Async::when(this, _serveurs.relire(), [this](Api::Checked<QStringList> lus) {
        _lectureServeursEnCours = false;
        if (lus.failed()) {
            _serveurs.echec = lus.error;
        } else {
            _serveurs.noms = *lus.value;
            _serveurs.echec.reset();
        }
        _montrerServeurs();
        _actualiser();
        DialogPlacement::growToFit(this);
    });
}

QWidget *OrigineDialog::_creerOrigine()
{
    auto *section = new QWidget(this);
    auto *colonne = new QVBoxLayout(section);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(10);

    _origines = new FilterChips({{origineInterne, u"Interne"_s, AppTheme::orderOriginColor(origineInterne)},
                                 {origineExterne, u"Externe"_s, AppTheme::orderOriginColor(origineExterne)}},
                                section);
    _origines->setObjectName(u"origine"_s);
    _origines->setAccessibleName(u"Origine de la commande"_s);
    // Both chips expand to share the section's width equally.
    for (const QString &code : {origineInterne, origineExterne})
        _origines->chip(code)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _origines->setCurrent(origineInterne);
    connect(_origines, &FilterChips::chosen, this, &OrigineDialog::_choisirOrigine);
    colonne->addWidget(_origines);

    // Page order matters, since _actualiser picks pages by index: 0 loading, 1 no occupied room, 2
    // room combo, 3 failure notice.
    _etatChambres = new QStackedWidget(section);
    QProgressBar *chargement = BusyIndicator::thinLine(u"Chargement des chambres"_s, _etatChambres);
    chargement->setObjectName(u"chargementChambres"_s);
    _listeChambres = new QComboBox(_etatChambres);
    _listeChambres->setObjectName(u"chambre"_s);
    _listeChambres->setAccessibleName(u"Chambre"_s);
    _listeChambres->setPlaceholderText(u"Sélectionner une chambre"_s);
    // Choosing a room reruns _actualiser, which can enable the confirm button.
    connect(_listeChambres, &QComboBox::currentIndexChanged, this, &OrigineDialog::_actualiser);
    _etatChambres->addWidget(chargement);
    _etatChambres->addWidget(aucuneChambre(_etatChambres));
    _etatChambres->addWidget(_listeChambres);
    // A read that failed is no "Aucune chambre occupée": a guest would be taken for an outside client.
    _echecLecture = NoticeBox::readFailure(
        u"Impossible de lire les chambres occupées"_s, u"reessayerChambres"_s, [this] { _chargerChambres(); },
        _etatChambres);
    _echecLecture->setObjectName(u"echecChambres"_s);
    _etatChambres->addWidget(_echecLecture);

    _nomExterne = new TextField(u"Nom du client (facultatif)"_s, u"nomClientExterne"_s, QString(), section);
    _nomExterne->setLeadingIcon(MaterialIcons::person);

    // Page 0 holds the room states and page 1 the outside name, matching the index _actualiser
    // sets from _origine.
    _detailOrigine = new QStackedWidget(section);
    _detailOrigine->addWidget(_etatChambres);
    _detailOrigine->addWidget(_nomExterne);
    colonne->addWidget(_detailOrigine);
    return section;
}

// Switching origin clears the other origin's entry, so an old room or name does not reappear when
// the user switches back.
void OrigineDialog::_choisirOrigine(const QString &origine)
{
    _origine = origine;
    if (origine == origineInterne)
        _nomExterne->setText(QString());
    else
        _listeChambres->setCurrentIndex(-1);
    _actualiser();
}

void OrigineDialog::_chargerChambres()
{
    // Each call bumps the read counter, and a reply carrying an older number is dropped. Retrying
    // while a first read is pending sets the counter to 2, so the first reply, which carries 1, is
    // ignored.
    const int lecture = ++_lectureChambres;
    // Clearing first and setting the loading flag shows page 0 and blocks an internal confirmation
    // until the reply arrives.
    _chambres.clear();
    _listeChambres->clear();
    _chargementChambres = true;
    _echecChambres.reset();
    _actualiser();
    QCoro::Task<Api::Checked<QList<ChambreOccupee>>> chambres =
        Api::checkedReadOrError<QList<ChambreOccupee>>(_chargeurChambres);
    Async::when(this, std::move(chambres), [this, lecture](Api::Checked<QList<ChambreOccupee>> lues) {
        if (lecture != _lectureChambres)
            return;
        _chargementChambres = false;
        // On failure _chambres stays empty, having been cleared when the read began, and the error
        // both sets the notice's text and selects page 3.
        if (lues.failed()) {
            _echecChambres = lues.error;
            _echecLecture->setText(lues.error);
        } else {
            _chambres = std::move(*lues.value);
        }
        for (const ChambreOccupee &c : std::as_const(_chambres))
            _listeChambres->addItem(u"Ch. %1 · %2"_s.arg(c.chambreNumero, c.nomComplet()));
        // No room is preselected: the placeholder shows until the user picks one.
        _listeChambres->setCurrentIndex(-1);
        _actualiser();
        DialogPlacement::growToFit(this);
    });
}

QString OrigineDialog::nomServeur() const
{
    // Combo text when names were read, otherwise the typed name trimmed.
    return _serveurs.noms.isEmpty() ? _serveurCtrl->text().trimmed() : _serveur->currentText();
}

QString OrigineDialog::nomClientExterne() const
{
    return _nomExterne->text().trimmed();
}

std::optional<ChambreOccupee> OrigineDialog::chambre() const
{
    const int index = _listeChambres->currentIndex();
    // A room counts only for an internal order with an entry chosen inside the list; the
    // placeholder's −1 gives none.
    if (_origine != origineInterne || index < 0 || index >= _chambres.size())
        return std::nullopt;
    return _chambres.at(index);
}

bool OrigineDialog::peutValider() const
{
    // An external order is valid as soon as a waiter is named. An internal one also needs a room,
    // so with no occupied room only "externe" can be confirmed.
    return !nomServeur().trimmed().isEmpty() && (_origine != origineInterne || chambre().has_value());
}

void OrigineDialog::_actualiser()
{
    _detailOrigine->setCurrentIndex(_origine == origineInterne ? 0 : 1);
    // Priority goes loading, then failure, then no rooms, then the list, so a failed read never
    // shows as "Aucune chambre occupée".
    _etatChambres->setCurrentIndex(_chargementChambres   ? 0
                                   : _echecChambres      ? 3
                                   : _chambres.isEmpty() ? 1
                                                         : 2);
    _confirmer->setEnabled(peutValider());
}
