// The status to give a room or a conference room.
#include "screens/housekeeping/chambres/changer_statut_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/choice_button.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// With the minimum of 300 set below, the dialog's width stays between 300 and 360.
constexpr int largeurMaxStatut = 360;
} // namespace

// `_selectionne` starts at the current status; `_groupe` and `_confirmer` are built in the
// initialiser list because the `choisir` call at the end of the constructor uses both.
ChangerStatutDialog::ChangerStatutDialog(const QString &titre, char16_t titreIcone,
                                         const QString &statutActuel, const QList<StatutAffichage> &options,
                                         const QColor &accent, QWidget *parent)
    : QDialog(parent)
    , _actuel(statutActuel)
    , _selectionne(statutActuel)
    , _groupe(new QButtonGroup(this))
    , _confirmer(new QPushButton(u"Confirmer"_s, this))
{
    setObjectName(u"changerStatutDialog"_s);
    setWindowTitle(titre);
    setModal(true);
    setMinimumWidth(300);
    setMaximumWidth(largeurMaxStatut);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(8);

    auto *entete = new QHBoxLayout;
    // A glyph of 0 means no icon, and the title then takes the whole header row.
    if (titreIcone) {
        auto *icone = new QLabel(this);
        icone->setPixmap(
            MaterialIcons::pixmap(titreIcone, AppTheme::readable(accent), 22, devicePixelRatioF()));
        entete->addWidget(icone);
    }
    auto *libelle = new QLabel(titre, this);
    libelle->setObjectName(u"titreDialogue"_s);
    libelle->setWordWrap(true);
    AppTheme::setTextStyle(libelle, AppTheme::TextStyle::TitleMedium);
    entete->addWidget(libelle, 1);
    layout->addLayout(entete);
    auto *sousTitre = new QLabel(u"Modifier le statut"_s, this);
    AppTheme::setTextStyle(sousTitre, AppTheme::TextStyle::Caption);
    layout->addWidget(sousTitre);
    layout->addSpacing(6);

    // No option is marked when the current status is none of them: a choice must be made.
    _groupe->setExclusive(false);
    // Each option's code is stored in its button's "statut" property, which the click handler and
    // `choisir` read back to match buttons with codes.
    for (const StatutAffichage &option : options) {
        auto *bouton =
            new ChoiceButton(option.icone, option.dialogue, option.couleur, ChoiceButton::Shape::Row, this);
        bouton->setObjectName(u"option_"_s + option.code);
        bouton->setProperty("statut", option.code);
        _groupe->addButton(bouton);
        layout->addWidget(bouton);
    }
    // Because the group is not exclusive, `choisir` does the checking itself: it checks the
    // clicked button and clears the others. A second click on the checked option leaves it
    // checked.
    connect(_groupe, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *bouton) { choisir(bouton->property("statut").toString()); });
    // This marks the current option and leaves "Confirmer" disabled, since the selection still
    // equals `_actuel`.
    choisir(statutActuel);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    auto *annuler = new QPushButton(u"Annuler"_s, this);
    annuler->setObjectName(u"annuler"_s);
    AppTheme::setButtonKind(annuler, AppTheme::ButtonKind::Text);
    _confirmer->setObjectName(u"confirmer"_s);
    AppTheme::setButtonKind(_confirmer, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(_confirmer, accent);
    actions->addWidget(annuler);
    actions->addWidget(_confirmer);
    layout->addSpacing(8);
    layout->addLayout(actions);

    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(_confirmer, &QPushButton::clicked, this, [this] {
        // This repeats the rule that keeps "Confirmer" disabled while the choice is unchanged.
        if (_selectionne == _actuel)
            return;
        // The choice is copied before `accept()`, so the value emitted does not depend on the
        // dialog once it has closed.
        const QString statut = _selectionne;
        accept();
        Q_EMIT confirme(statut);
    });
}

// This checks only the button whose code matches; an unknown code leaves none checked. "Confirmer"
// is enabled only when the choice differs from the current status: with "sale" current, choosing
// "propre" enables it, and choosing "sale" again disables it.
void ChangerStatutDialog::choisir(const QString &statut)
{
    _selectionne = statut;
    for (QAbstractButton *bouton : _groupe->buttons())
        bouton->setChecked(bouton->property("statut").toString() == statut);
    _confirmer->setEnabled(_selectionne != _actuel);
}
