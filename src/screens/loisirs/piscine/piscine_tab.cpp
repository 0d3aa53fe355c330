// The "Piscine" tab.
#include "screens/loisirs/piscine/piscine_tab.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/page_frame.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

// The button and the list are built in the initializer list, with the tab as their Qt parent, so
// the setup below can use them and the tab deletes them with itself.
PiscineTab::PiscineTab(QWidget *parent)
    : QWidget(parent)
    , _bouton(new QPushButton(MaterialIcons::icon(MaterialIcons::add, AppTheme::current().onPrimary),
                              u"Nouvelle entrée piscine"_s, this))
    , _presents(new EnCoursListe(u"Visiteurs présents"_s, u"Sortie"_s, u"sortie"_s,
                                 u"Aucun visiteur dans la piscine."_s, this))
{
    setObjectName(u"piscineTab"_s);
    _bouton->setObjectName(u"nouvelleEntree"_s);
    _bouton->setMinimumHeight(50);
    AppTheme::setButtonKind(_bouton, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(_bouton, AppTheme::pool());
    // A click only re-emits nouvelleEntree. The tab opens nothing itself; whatever receives the
    // signal does.
    connect(_bouton, &QPushButton::clicked, this, &PiscineTab::nouvelleEntree);
    _presents->setObjectName(u"visiteursPresents"_s);
    // The list's action signal goes straight on to sortie, so its arguments reach the receivers of
    // sortie unchanged.
    connect(_presents, &EnCoursListe::action, this, &PiscineTab::sortie);

    QVBoxLayout *colonne = PageFrame::column(this);
    colonne->addWidget(_bouton);
    colonne->addSpacing(8);
    // Stretch 1 gives the list all the height left over. The button keeps its own height of at
    // least 50.
    colonne->addWidget(_presents, 1);
}
