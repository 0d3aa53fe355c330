// The restaurant's numbered-tables option.
#include "screens/parametres/restaurant/options_sub_tab.h"

#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_button.h"
#include "widgets/icon_label.h"
#include "widgets/interrupteur.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/switch_row.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

OptionsSubTab::OptionsSubTab(bool tablesNumerotees, OnSave onSave, QWidget *parent)
    : QWidget(parent)
    , _onSave(std::move(onSave))
{
    setObjectName(u"optionsSubTab"_s);
    const QColor orange = AppTheme::catalogueColor(u"tables");
    auto *hote = new QHBoxLayout(this);
    auto *contenu = new QWidget(this);
    // The content column is capped at 600 px. The equal stretches on each side centre it, and its
    // weight of 100 lets it take almost all the width up to that cap.
    contenu->setMaximumWidth(600);
    hote->addStretch(1);
    hote->addWidget(contenu, 100);
    hote->addStretch(1);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 12, 0, 12);
    colonne->setSpacing(12);

    auto *carte = new QFrame(contenu);
    carte->setObjectName(u"planDeSalle"_s);
    AppTheme::makeCard(carte);
    auto *dansCarte = new QVBoxLayout(carte);
    dansCarte->setContentsMargins(16, 14, 16, 16);
    dansCarte->setSpacing(12);
    auto *entete = new QHBoxLayout;
    entete->addWidget(new IconLabel(MaterialIcons::tableRestaurant, orange, 22, carte));
    auto *titreCarte = new QLabel(u"Plan de salle"_s, carte);
    AppTheme::setTextStyle(titreCarte, AppTheme::TextStyle::CardTitle);
    entete->addWidget(titreCarte, 1);
    dansCarte->addLayout(entete);

    // The switch starts at the value handed to the constructor. After that, only the user's
    // toggles change it, and nothing is sent until the save button is pressed.
    _ligne = new SwitchRow(u"Tables numérotées"_s, QString(), tablesNumerotees, orange, carte);
    _interrupteur = _ligne->interrupteur();
    _interrupteur->setObjectName(u"tablesNumerotees"_s);
    dansCarte->addWidget(_ligne);

    // An explanation panel whose tint, icon and text _maj rewrites for each state of the switch.
    _explication = new QFrame(carte);
    _explication->setObjectName(u"explicationOption"_s);
    auto *dansExplication = new QHBoxLayout(_explication);
    dansExplication->setContentsMargins(12, 10, 12, 10);
    _iconeExplication = new IconLabel(MaterialIcons::tableRestaurant, AppTheme::positive(), 20, _explication);
    _texteExplication = new QLabel(_explication);
    _texteExplication->setObjectName(u"texteExplication"_s);
    _texteExplication->setWordWrap(true);
    dansExplication->addWidget(_iconeExplication, 0, Qt::AlignTop);
    dansExplication->addWidget(_texteExplication, 1);
    dansCarte->addWidget(_explication);
    colonne->addWidget(carte);

    auto *note = new QHBoxLayout;
    note->addWidget(new IconLabel(MaterialIcons::infoOutline, &AppTheme::mutedText, 22, contenu), 0,
                    Qt::AlignTop);
    auto *texteNote =
        new QLabel(u"Ces réglages s'appliquent à tous les utilisateurs. Les changements prennent "
                   u"effet immédiatement après sauvegarde."_s,
                   contenu);
    texteNote->setWordWrap(true);
    AppTheme::setTextStyle(texteNote, AppTheme::TextStyle::Caption);
    note->addWidget(texteNote, 1);
    colonne->addLayout(note);

    _sauvegarder =
        new BusyButton(MaterialIcons::save, u"Sauvegarder les options"_s, u"Sauvegarde…"_s, contenu);
    _sauvegarder->setObjectName(u"sauvegarderOptions"_s);
    _sauvegarder->setAccessibleName(u"Sauvegarder les options"_s);
    AppTheme::setButtonKind(_sauvegarder, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(_sauvegarder, orange);
    colonne->addWidget(_sauvegarder);
    colonne->addStretch(1);

    // Every toggle updates the subtitle and explanation at once, whether or not the option has
    // been saved.
    connect(_interrupteur, &QCheckBox::toggled, this, &OptionsSubTab::_maj);
    connect(_sauvegarder, &QPushButton::clicked, this, &OptionsSubTab::_sauvegarderOptions);
    // _maj is the only code that fills the subtitle and the explanation panel. It runs through
    // this theme hook and on each toggle; the tint colours come from the theme.
    AppTheme::follow(this, [this] { _maj(); });
}

bool OptionsSubTab::tablesNumerotees() const
{
    return _interrupteur->isChecked();
}

void OptionsSubTab::_maj()
{
    const bool numerotees = tablesNumerotees();
    _ligne->setSubtitle(numerotees ? u"Plan de salle avec numéros de tables (T1, T2, Bar…)"_s
                                   : u"Pas de tables fixes — les clients s'installent librement"_s);
    // With numbered tables, the panel uses the positive colour and a table icon. Without them, it
    // uses the tables accent and a people icon.
    const QColor couleur = numerotees ? AppTheme::positive() : AppTheme::catalogueColor(u"tables");
    AppTheme::setTint(_explication, couleur, 0.12);
    _iconeExplication->setGlyph(numerotees ? MaterialIcons::tableRestaurant : MaterialIcons::people);
    _iconeExplication->setColor(couleur);
    _texteExplication->setText(
        numerotees
            ? u"Le plan de salle affiche les tables configurées. Chaque commande est liée à une table. "
              u"Idéal pour les restaurants avec numérotation fixe."_s
            : u"Sans numérotation, les bons de commande sont créés directement sans sélectionner de "
              u"table. Les clients peuvent s'identifier ou rester anonymes. Idéal pour les restaurants "
              u"de passage ou les bars."_s);
}

void OptionsSubTab::_sauvegarderOptions()
{
    // A press while a save is still in flight is ignored, so one request runs at a time.
    if (_sauvegarder->isBusy())
        return;
    _sauvegarder->setBusy(true);
    // The value sent is the switch's state when the button was pressed. Whatever the outcome, the
    // button is released and the message bar reports it. A failed save leaves the switch where the
    // user put it.
    Async::when(this, _onSave(tablesNumerotees()), [this](bool fait) {
        _sauvegarder->setBusy(false);
        MessageBar::showOutcome(this, fait, u"Options sauvegardées"_s, u"Erreur lors de la sauvegarde"_s);
    });
}
