// The charges owed to rooms whose posting is not confirmed.
#include "screens/restauration/commande/reports_chambre_bar.h"

#include "base/formatters.h"
#include "screens/restauration/restaurant_actions.h"
#include "screens/restauration/restaurant_store.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

ReportsChambreBar::ReportsChambreBar(RestaurantActions &actions, QWidget *parent)
    : QWidget(parent)
    , _actions(actions)
    , _lignes(new QVBoxLayout(this))
{
    setObjectName(u"reportsChambre"_s);
    _lignes->setContentsMargins(16, 8, 16, 8);
    _lignes->setSpacing(6);
    connect(&actions.store(), &RestaurantStore::changed, this, &ReportsChambreBar::_actualiser);
    // Its icons are drawn in the theme's colours: a change of theme draws them again.
    AppTheme::follow(this, [this] { _actualiser(); });
}

void ReportsChambreBar::_actualiser()
{
    while (QLayoutItem *item = _lignes->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<ReportChambre> &reports = _actions.store().reportsEnAttente();
    setVisible(!reports.isEmpty());
    for (const ReportChambre &report : reports) {
        auto *ligne = new QFrame(this);
        AppTheme::makeCard(ligne);
        auto *rangee = new QHBoxLayout(ligne);
        rangee->setContentsMargins(12, 6, 8, 6);
        auto *icone = new IconLabel(MaterialIcons::warningAmber, AppTheme::pending(), 20, ligne);
        const QString table = report.tableAffichage == u"—" ? QString() : report.tableAffichage + u" "_s;
        auto *texte = new QLabel(u"Commande %1non reportée sur la chambre %2 (%3)"_s.arg(
                                     table, report.chambre, Formatters::montant(report.montant)),
                                 ligne);
        texte->setWordWrap(true);
        auto *reessayer =
            new QPushButton(MaterialIcons::icon(MaterialIcons::refresh, AppTheme::current().accentText),
                            u"Réessayer le report"_s, ligne);
        reessayer->setObjectName(u"reessayerReport_%1"_s.arg(report.commandeId));
        AppTheme::setButtonKind(reessayer, AppTheme::ButtonKind::Outlined);
        const int id = report.commandeId;
        connect(reessayer, &QPushButton::clicked, this, [this, reessayer, id] {
            reessayer->setEnabled(false);
            Async::when(this, _actions.reessayerReport(id), [this] { _actualiser(); });
        });
        rangee->addWidget(icone);
        rangee->addWidget(texte, 1);
        rangee->addWidget(reessayer);
        _lignes->addWidget(ligne);
    }
}
