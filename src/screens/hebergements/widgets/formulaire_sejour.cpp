// Pieces shared by the two stay forms.
#include "screens/hebergements/widgets/formulaire_sejour.h"

#include "widgets/app_theme.h"
#include "widgets/form_dialog.h"
#include "widgets/material_icons.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace FormulaireSejour {

// Caps the minimum width defiler gives the scroll area.
constexpr int largeurMax = 560;

QLabel *titre(const QString &texte, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Strong);
    return label;
}

// The column is returned, not its box: the caller reaches the box through parentWidget(), and the
// title is the column's first row.
QVBoxLayout *section(const QString &titre, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    auto *colonne = new QVBoxLayout(widget);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(FormulaireSejour::titre(titre, widget));
    return colonne;
}

// Puts the form in a scroll area with no horizontal scrolling, sized to the form within limits,
// and adds it to the dialog's body.
void defiler(FormDialog *dialogue, QWidget *contenu, const QString &nom, QWidget *parent)
{
    auto *defilement = new QScrollArea(dialogue);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setAccessibleName(nom);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidget(contenu);
    // The width is the form's hint plus 24, capped at largeurMax: a hint of 500 gives 524, and one
    // of 600 gives 560.
    defilement->setMinimumWidth(std::min(largeurMax, contenu->sizeHint().width() + 24));
    // The height is at most 80% of the parent's window, so a window 900 high gives 720; with no
    // parent window, it is 640.
    const int hauteurMax = parent && parent->window() ? int(parent->window()->height() * 0.8) : 640;
    defilement->setMaximumHeight(hauteurMax);
    // Tall enough to show the form whole when the window allows it.
    defilement->setMinimumHeight(std::min(hauteurMax, contenu->sizeHint().height()));
    dialogue->body()->addWidget(defilement);
}

QComboBox *listeCodes(const QString &label, const QStringList &codes, QString (*libelle)(const QString &),
                      const QString &courant, QWidget *parent)
{
    auto *liste = new QComboBox(parent);
    liste->setAccessibleName(label);
    liste->setToolTip(label);
    for (const QString &code : codes)
        liste->addItem(libelle(code), code);
    // A current code missing from the list is appended with its own label, so a stored value stays
    // selectable and selected; an empty one is not appended.
    if (!courant.isEmpty() && liste->findData(courant) < 0)
        liste->addItem(libelle(courant), courant);
    liste->setCurrentIndex(liste->findData(courant));
    return liste;
}

// Moves the field into a new box under a caption; setBuddy makes the caption's shortcut focus the
// field.
QWidget *libelle(const QString &texte, QWidget *champ, QWidget *parent)
{
    auto *boite = new QWidget(parent);
    auto *colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(2);
    auto *label = new QLabel(texte, boite);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Caption);
    label->setBuddy(champ);
    colonne->addWidget(label);
    champ->setParent(boite);
    colonne->addWidget(champ);
    return boite;
}

QLineEdit *champRecherche(const QString &indication, const QString &nom, const QString &accessible,
                          QWidget *parent)
{
    auto *champ = new QLineEdit(parent);
    champ->setObjectName(nom);
    champ->setPlaceholderText(indication);
    champ->setAccessibleName(accessible);
    champ->setClearButtonEnabled(true);
    // The field's icon buttons are read out by the text of their actions.
    for (QAction *action : champ->actions())
        action->setText(u"Effacer la recherche"_s);
    // Added after the loop, so this leading icon keeps "Rechercher" instead of the clear button's
    // text.
    champ
        ->addAction(MaterialIcons::icon(MaterialIcons::search, AppTheme::current().mutedText),
                    QLineEdit::LeadingPosition)
        ->setText(u"Rechercher"_s);
    return champ;
}

} // namespace FormulaireSejour
