// A page of settings edited in place and saved with one button.
#include "widgets/settings_page.h"

#include "widgets/app_theme.h"
#include "widgets/busy_button.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {
// At a page width of 700 px or more, the two groups stand side by side; below that, one stands
// under the other.
constexpr int largeurDeuxColonnes = 700;
// In one column the body is capped at 600 px wide, and the stretches on either side of it centre
// it.
constexpr int largeurUneColonne = 600;
} // namespace

SettingsPage::SettingsPage(const QString &nom, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(nom);
    auto *defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->addWidget(defilement);

    auto *fond = new QWidget;
    auto *centre = new QHBoxLayout(fond);
    centre->setContentsMargins(16, 12, 16, 12);
    _corps = new QWidget(fond);
    // The body has stretch 1 and the side spacers have 0, so the body takes all the width until
    // its maximum width stops it; the spacers then share what is left and centre it.
    centre->addStretch(0);
    centre->addWidget(_corps, 1);
    centre->addStretch(0);
    auto *colonne = new QVBoxLayout(_corps);
    colonne->setContentsMargins(0, 0, 0, 0);
    _grille = new QGridLayout;
    _grille->setSpacing(12);
    _gauche = new QWidget(_corps);
    _droite = new QWidget(_corps);
    for (QWidget *groupe : {_gauche, _droite}) {
        auto *l = new QVBoxLayout(groupe);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        // Each group's stretch stays last: section() inserts its cards before it, so cards pile at
        // the top in the order they are made.
        l->addStretch(1);
    }
    colonne->addLayout(_grille);
    _bouton = new BusyButton(MaterialIcons::check, QString(), u"Enregistrement…"_s, _corps);
    _bouton->setObjectName(u"enregistrer"_s);
    _bouton->setMinimumHeight(46);
    AppTheme::setButtonKind(_bouton, AppTheme::ButtonKind::Filled);
    connect(_bouton, &QPushButton::clicked, this, &SettingsPage::enregistrer);
    _actions = new QHBoxLayout;
    _actions->addStretch(1);
    _actions->addWidget(_bouton);
    colonne->addLayout(_actions);
    colonne->addStretch(1);
    defilement->setWidget(fond);
    // _large starts true, so the page lays out in two columns until a resize below 700 px says
    // otherwise.
    _disposer();
    _majBouton();
}

void SettingsPage::marquer()
{
    // The counter rises on every mark; comparing it before and after a save shows whether edits
    // came in while the save ran.
    ++_edition;
    setModifiee(true);
}

void SettingsPage::setModifiee(bool modifiee)
{
    _modifiee = modifiee;
    _majBouton();
    // etatChange is emitted on every call, even when the state does not change.
    Q_EMIT etatChange();
}

void SettingsPage::setEnregistrement(bool enCours)
{
    _enregistrement = enCours;
    _majBouton();
    Q_EMIT etatChange();
}

QPushButton *SettingsPage::boutonEnregistrer() const
{
    return _bouton;
}

void SettingsPage::ajouterAction(QWidget *action)
{
    // Inserting at count() − 1 puts the action just before the last item, the save button, so
    // actions stay right of the stretch in the order they are added.
    _actions->insertWidget(_actions->count() - 1, action);
}

void SettingsPage::setTexteEnregistrer(const QString &texte)
{
    _texteEnregistrer = texte;
    _majBouton();
}

void SettingsPage::_majBouton()
{
    // Without a custom text, the label is "Aucune modification", or "Enregistrer les
    // modifications" once the page is marked, with a check icon; a custom text always shows, with
    // a save icon.
    QString texte = _texteEnregistrer.isEmpty() ? u"Aucune modification"_s : _texteEnregistrer;
    if (_modifiee && _texteEnregistrer.isEmpty())
        texte = u"Enregistrer les modifications"_s;
    const char16_t icone = _texteEnregistrer.isEmpty() ? MaterialIcons::check : MaterialIcons::save;
    _bouton->setLabel(icone, texte);
    // While it saves, the button turns its ring and reads "Enregistrement…".
    if (_bouton->isBusy() != _enregistrement)
        _bouton->setBusy(_enregistrement);
    // While saving, the accessible name follows the button's current text; otherwise it is the
    // label chosen above.
    _bouton->setAccessibleName(_enregistrement ? _bouton->text() : texte);
    // Enabled only when marked and not saving; a custom text does not enable an unchanged page.
    _bouton->setEnabled(_modifiee && !_enregistrement);
}

QVBoxLayout *SettingsPage::section(bool droite, const QString &titre, char16_t icone, const QString &nom)
{
    QWidget *groupe = droite ? _droite : _gauche;
    auto *carte = new QFrame(groupe);
    carte->setObjectName(nom);
    AppTheme::makeCard(carte);
    auto *colonne = new QVBoxLayout(carte);
    colonne->setContentsMargins(14, 10, 14, 14);
    auto *entete = new QHBoxLayout;
    entete->addWidget(new IconLabel(icone, &AppTheme::primary, 18, carte));
    auto *label = new QLabel(titre, carte);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Strong);
    entete->addWidget(label, 1);
    colonne->addLayout(entete);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, carte));
    // The cast relies on each group's layout being the QVBoxLayout set up in the constructor.
    auto *l = static_cast<QVBoxLayout *>(groupe->layout());
    l->insertWidget(l->count() - 1, carte);
    return colonne;
}

TextField *SettingsPage::champ(const QString &label, const QString &nom, const QString &valeur,
                               QWidget *parent)
{
    auto *field = new TextField(label, nom, valeur, parent);
    field->clearErrorOnEdit();
    // Only what the user types marks the page; a value put in by the program does not.
    connect(field->lineEdit(), &QLineEdit::textEdited, this, &SettingsPage::marquer);
    return field;
}

QWidget *SettingsPage::legende(const QString &texte, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    label->setWordWrap(true);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Caption);
    return label;
}

void SettingsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only crossing the 700 px line lays the groups out again; resizes on the same side of it
    // change nothing.
    const bool large = event->size().width() >= largeurDeuxColonnes;
    if (large != _large) {
        _large = large;
        _disposer();
    }
}

void SettingsPage::_disposer()
{
    // Both groups come out before going back in. Wide puts them at (0,0) and (0,1); narrow puts
    // them at (0,0) and (1,0), with column 1's stretch at 0 so column 0 takes the whole width.
    _grille->removeWidget(_gauche);
    _grille->removeWidget(_droite);
    _grille->addWidget(_gauche, 0, 0);
    _grille->addWidget(_droite, _large ? 0 : 1, _large ? 1 : 0);
    _grille->setColumnStretch(0, 1);
    _grille->setColumnStretch(1, _large ? 1 : 0);
    _corps->setMaximumWidth(_large ? QWIDGETSIZE_MAX : largeurUneColonne);
}
