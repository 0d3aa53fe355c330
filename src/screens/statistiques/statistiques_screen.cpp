// Module 8: indicators, revenue, reports and taxes of a period.
#include "screens/statistiques/statistiques_screen.h"

#include "base/clock.h"
#include "screens/statistiques/indicateurs.h"
#include "screens/statistiques/kpi/kpi_tab.h"
#include "screens/statistiques/periode_selector.h"
#include "screens/statistiques/rapports/rapports_tab.h"
#include "screens/statistiques/revenus/revenus_tab.h"
#include "screens/statistiques/taxes/taxes_tab.h"
#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/loaded_tabs.h"
#include "widgets/tab_page.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

StatistiquesScreen::StatistiquesScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Statistiques, ongletInitial, std::move(pageKey), parent)
    , _service(auth)
    , _fin(Clock::now().date())
    , _selecteur(new PeriodeSelector)
{
    setObjectName(u"statistiquesScreen"_s);
    // The default period is the 30 days ending today, with both ends included.
    _debut = _fin.addDays(-29);

    // The period belongs to every tab: it stands under the band, on the ground of the cards.
    auto *bande = new QWidget;
    bande->setObjectName(u"periodeBande"_s);
    AppTheme::setGround(bande, AppTheme::Ground::Card);
    auto *bandeLayout = new QVBoxLayout(bande);
    bandeLayout->setContentsMargins(0, 0, 0, 0);
    bandeLayout->setSpacing(0);
    bandeLayout->addWidget(_selecteur);
    bandeLayout->addWidget(AppTheme::divider(Qt::Horizontal));
    setSousBande(bande);
    connect(_selecteur, &PeriodeSelector::periodeChoisie, this, &StatistiquesScreen::changerPeriode);

    // Each tab's view is made from the rows when it comes on screen, so it shows the last load's.
    _onglets = new LoadedTabs(
        {[this] { return new KpiTab(joursPeriode(), joursPeriodePrecedente()); },
         [this] { return new RevenusTab(joursPeriode(), _arretsNonLus); },
         [this, &auth] {
             // The tab is built with the list's reports and is then handed the whole list state,
             // which also carries the failure and whether a read is running.
             auto *rapports = new RapportsTab(auth, joursPeriode(), _debut, _fin, _rapportsServeur.rapports,
                                              _rapportsServeur.illisibles);
             rapports->setListeServeur(_rapportsServeur);
             rapports->setArretsNonLus(_arretsNonLus);
             // Its retry request rereads the server's list alone and leaves the daily rows and
             // taxes as they are.
             connect(rapports, &RapportsTab::relireRapports, this,
                     [this] { Async::run(this, _relireRapports()); });
             return rapports;
         },
         [this, &auth] { return new TaxesTab(auth, _statTaxes, _chargementTaxes); }},
        [this](bool) { _charger(); }, this);
    for (int onglet = 0; onglet < _onglets->count(); ++onglet)
        setPageOnglet(onglet, _onglets->page(onglet));
    // The selector shows the default period, and the first load starts at once.
    _selecteur->setPeriode(_debut, _fin);
    _charger();
}

StatistiquesScreen::~StatistiquesScreen() = default;

TabPage *StatistiquesScreen::page(int onglet) const
{
    // An index past the last tab gives nullptr.
    return onglet < _onglets->count() ? _onglets->page(onglet) : nullptr;
}

QWidget *StatistiquesScreen::vue(int onglet) const
{
    return onglet < _onglets->count() ? _onglets->view(onglet) : nullptr;
}

QList<StatJour> StatistiquesScreen::joursPeriode() const
{
    return Indicateurs::periode(_donnees, _debut, _fin);
}

QList<StatJour> StatistiquesScreen::joursPeriodePrecedente() const
{
    return Indicateurs::periodePrec(_donnees, _debut, _fin);
}

void StatistiquesScreen::showEvent(QShowEvent *event)
{
    ModuleScreen::showEvent(event);
    _selecteur->setPeriode(_debut, _fin);
}

void StatistiquesScreen::changerPeriode(QDate debut, QDate fin)
{
    // Dates given in reverse are put in order, so choosing day 10 then day 1 gives the span from
    // day 1 to day 10.
    _debut = std::min(debut, fin);
    _fin = std::max(debut, fin);
    _selecteur->setPeriode(_debut, _fin);
    _charger();
}

void StatistiquesScreen::_charger()
{
    Async::run(this, _lire());
}

QCoro::Task<> StatistiquesScreen::_lire()
{
    // The ticket marks this load; each resume below checks isLatest, so only the newest load
    // writes its results.
    const int ticket = _onglets->start(false);
    _chargement = true;
    _chargementTaxes = true;
    // The bounds are copied because _debut and _fin may change while this coroutine waits.
    const QDate debut = _debut;
    const QDate fin = _fin;
    // The period before, of the same length, comes in the same request: 2 (n + 1) days.
    const QDate depuis = debut.addDays(-(Indicateurs::ecartJours(debut, fin) + 1));

    // Each read is watched alone: the daily rows fail the tabs that show them, the reports list only the
    // list (the reports tab shows the period's figures and makes its report without it), and the taxes
    // are read whatever became of the others.
    auto jours = Api::checkedReadOrError<StatistiquesService::DonneesEnrichies>(
        [&] { return _service.getDonneesEnrichies(depuis, fin); });
    // Numbering this list read lets a retry started later win: only the read whose number is still
    // the latest is kept.
    const int lectureRapports = ++_lectureRapports;
    auto rapports =
        Api::checkedReadOrError<StatistiquesService::RapportsLus>([&] { return _service.getRapportsLus(); });
    QPointer<StatistiquesScreen> self(this);
    const Api::Checked<StatistiquesService::DonneesEnrichies> lus = co_await std::move(jours);
    const Api::Checked<StatistiquesService::RapportsLus> rapportsLus = co_await std::move(rapports);
    // A later period's load, or a screen gone, drops what this one read.
    if (!self || !_onglets->isLatest(ticket))
        co_return;
    // A failed read clears the rows and the unread closings rather than keeping the previous
    // period's.
    _donnees = lus.value ? lus.value->jours : QList<StatJour>{};
    _arretsNonLus = lus.value ? lus.value->arretsNonLus : QStringList{};
    // If a retry began while this load waited, the retry's answer is kept and this one is dropped.
    if (lectureRapports == _lectureRapports)
        _garderRapports(rapportsLus);
    _chargement = false;
    const std::optional<QString> echecJours = Api::firstFailure(lus);
    // The three tabs drawn from daily rows share this failure. The taxes tab gets none here, as it
    // shows its own loading and failure states.
    _onglets->showOutcome({echecJours, echecJours, echecJours, std::nullopt}, false);

    // The taxes cover the period alone.
    std::optional<StatTaxes> taxes = co_await _service.getStatTaxes(debut, fin);
    // The check runs again because another load, or the screen's deletion, may have come during
    // the taxes read.
    if (!self || !_onglets->isLatest(ticket))
        co_return;
    _statTaxes = std::move(taxes);
    _chargementTaxes = false;
    // vue(3) is null when the taxes tab is not on screen; a view built later reads _statTaxes and
    // _chargementTaxes through its factory.
    if (auto *taxesTab = qobject_cast<TaxesTab *>(vue(3)))
        taxesTab->setStats(_statTaxes, false);
}

void StatistiquesScreen::_garderRapports(const Api::Checked<StatistiquesService::RapportsLus> &lus)
{
    // A failed read leaves empty lists and records its error. Fields not named below take the
    // type's defaults, so a running-read mark set by a retry is cleared.
    const StatistiquesService::RapportsLus serveur = lus.value.value_or(StatistiquesService::RapportsLus{});
    _rapportsServeur =
        RapportsTab::ListeServeur{.rapports = serveur.rapports,
                                  .illisibles = serveur.illisibles,
                                  .echec = lus.failed() ? std::optional(lus.error) : std::nullopt};
}

void StatistiquesScreen::_montrerRapports()
{
    // Only a reports tab that is on screen is updated; a tab built later receives _rapportsServeur
    // from its factory.
    if (auto *rapports = qobject_cast<RapportsTab *>(vue(2)))
        rapports->setListeServeur(_rapportsServeur);
}

QCoro::Task<> StatistiquesScreen::_relireRapports()
{
    const int lecture = ++_lectureRapports;
    // The old failure is cleared and the read is marked running, then shown, before the request
    // goes out.
    _rapportsServeur.echec.reset();
    _rapportsServeur.enLecture = true;
    _montrerRapports();
    auto rapports = Api::checkedReadOrError<StatistiquesService::RapportsLus>(
        [this] { return _service.getRapportsLus(); });
    QPointer<StatistiquesScreen> self(this);
    const Api::Checked<StatistiquesService::RapportsLus> lus = co_await std::move(rapports);
    // An answer overtaken by a newer read, or arriving after the screen is deleted, is dropped.
    if (!self || lecture != _lectureRapports)
        co_return;
    _garderRapports(lus);
    _montrerRapports();
}
