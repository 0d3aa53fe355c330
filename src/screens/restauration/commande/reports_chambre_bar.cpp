// The restaurant's closes and postings that the session still runs or owes.
#include "screens/restauration/commande/reports_chambre_bar.h"

#include "base/formatters.h"
#include "screens/restauration/restaurant_actions.h"
#include "services/auth_service.h"
#include "services/restaurant_service.h"
#include "services/session_runs.h"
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
    // Each change of the session's runs rebuilds the whole bar.
    connect(&actions.runs(), &SessionRuns::changed, this, &ReportsChambreBar::_actualiser);
    _actualiser();
    // Its icons are drawn in the theme's colours: a change of theme draws them again.
    AppTheme::follow(this, [this] { _actualiser(); });
}

void ReportsChambreBar::_actualiser()
{
    // A row may be going away from inside its own button's click: it leaves the bar now and is deleted
    // once the click is over.
    while (QLayoutItem *item = _lignes->takeAt(0)) {
        if (QWidget *ligne = item->widget()) {
            ligne->hide();
            ligne->setParent(nullptr);
            ligne->deleteLater();
        }
        // Deleting the layout item frees only the item; the row widget itself goes through
        // deleteLater above.
        delete item;
    }
    // Only the restaurant module's runs are shown. With none, the bar hides itself entirely.
    const QList<SessionRuns::Run> runs = _actions.runs().runs(RestaurantService::module);
    setVisible(!runs.isEmpty());
    for (const SessionRuns::Run &run : runs) {
        const QJsonObject &d = run.data;
        // Missing keys in the run's data read as 0, an empty string, 0.0 or false.
        const int id = d.value(u"commande_id").toInt();
        const QString table = d.value(u"table").toString();
        // A table of "—" or empty gives "Commande"; table 12 gives "Commande 12".
        const QString commande = table == u"—" || table.isEmpty() ? u"Commande"_s : u"Commande "_s + table;
        const QString chambre = d.value(u"chambre").toString();
        const QString montant = Formatters::montant(d.value(u"facture").toDouble());
        QString texte;
        QString action;
        QString nom;
        switch (run.state) {
        case SessionRuns::State::InFlight:
            // The step is lowercased in the sentence: "Clôture" reads "clôture en cours…".
            texte = u"%1 — %2 en cours…"_s.arg(commande, run.step.toLower());
            break;
        case SessionRuns::State::Unknown:
            texte = u"%1 — %2 %3 (%4) : %5"_s.arg(
                commande, run.step.toLower(), run.step == u"Clôture" ? u"non confirmée"_s : u"non confirmé"_s,
                montant, run.message);
            action = u"Vérifier"_s;
            nom = u"verifierReport_%1"_s.arg(id);
            break;
        case SessionRuns::State::Owed:
            texte = u"%1 non reportée sur la chambre %2 (%3)"_s.arg(commande, chambre, montant);
            if (d.value(u"parti").toBool()) {
                texte += u" : le client a quitté la chambre"_s;
                action = u"Remettre à la réception"_s;
                nom = u"remettreReception_%1"_s.arg(id);
            } else {
                action = u"Réessayer le report"_s;
                nom = u"reessayerReport_%1"_s.arg(id);
            }
            break;
        }
        auto *ligne = new QFrame(this);
        AppTheme::makeCard(ligne);
        auto *rangee = new QHBoxLayout(ligne);
        rangee->setContentsMargins(12, 6, 8, 6);
        auto *icone = new IconLabel(MaterialIcons::warningAmber, AppTheme::pending(), 20, ligne);
        auto *etiquette = new QLabel(texte, ligne);
        etiquette->setObjectName(u"run_%1"_s.arg(id));
        etiquette->setWordWrap(true);
        rangee->addWidget(icone);
        rangee->addWidget(etiquette, 1);
        // A run in flight leaves action empty, so its row has no button.
        if (!action.isEmpty()) {
            auto *bouton = new QPushButton(
                MaterialIcons::icon(MaterialIcons::refresh, AppTheme::current().accentText), action, ligne);
            bouton->setObjectName(nom);
            AppTheme::setButtonKind(bouton, AppTheme::ButtonKind::Outlined);
            // Taken again from the data rather than from the button text: only an owed run whose
            // guest has left goes to reception.
            const bool remettre = d.value(u"parti").toBool() && run.state == SessionRuns::State::Owed;
            // An unknown outcome is only checked; an owed posting is attempted again.
            const auto mode = run.state == SessionRuns::State::Unknown ? SessionRuns::Mode::Check
                                                                       : SessionRuns::Mode::Attempt;
            // Pressed, the run is in flight: the bar is drawn again without any button until it ends.
            connect(bouton, &QPushButton::clicked, this, [this, bouton, id, remettre, mode] {
                // Disabled at once, so a second click cannot start another call before the runs
                // change rebuilds the bar.
                bouton->setEnabled(false);
                if (remettre)
                    _actions.remettreALaReception(id);
                else
                    Async::run(this, _actions.reprendre(id, mode));
            });
            rangee->addWidget(bouton);
        }
        _lignes->addWidget(ligne);
    }
}
