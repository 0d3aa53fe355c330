// Pieces shared by the two stay forms.
#include "screens/hebergements/sejours/formulaire_sejour.h"

#include "widgets/form_dialog.h"
#include "widgets/form_rows.h"
#include "widgets/search_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace FormulaireSejour {

// Caps the minimum width of the scrolling area.
constexpr int largeurMax = 560;

QLabel *titre(const QString &texte, QWidget *parent)
{
    return FormRows::caption(texte, parent);
}

QVBoxLayout *section(const QString &titre, QWidget *parent)
{
    return FormRows::section(titre, parent);
}

void defiler(FormDialog *dialogue, QWidget *contenu, const QString &nom, QWidget *parent)
{
    auto *defilement = new QScrollArea(dialogue);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setAccessibleName(nom);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidget(contenu);
    // The content's preferred width plus 24 pixels, capped at 560: content 400 wide gives 424, and
    // content 600 wide gives 560.
    defilement->setMinimumWidth(std::min(largeurMax, contenu->sizeHint().width() + 24));
    // 80 % of the parent window's height, or 640 when there is no parent window: a window 900 high
    // gives 720.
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
    // A current code that is not among those offered is appended with its own label, so the line
    // after can select it and the saved value goes back unchanged.
    if (!courant.isEmpty() && liste->findData(courant) < 0)
        liste->addItem(libelle(courant), courant);
    liste->setCurrentIndex(liste->findData(courant));
    return liste;
}

QWidget *libelle(const QString &texte, QWidget *champ, QWidget *parent)
{
    return FormRows::captioned(texte, champ, parent);
}

QLineEdit *champRecherche(const QString &indication, const QString &nom, const QString &accessible,
                          QWidget *parent)
{
    auto *champ = new SearchField(indication, accessible, parent);
    champ->setObjectName(nom);
    return champ;
}

} // namespace FormulaireSejour
