// Module 8: indicators, revenue, reports and taxes of a period. The screen reads, in one request, the
// daily figures of the chosen period and of the one of the same length before it (the cash closings in
// place of the server's revenue where there are any), with the generated reports, then the tax report of
// the period; it hands each tab its share, and the tabs compute their figures from these rows. A failed
// read shows "Réessayer" in place of the tabs that show it only, and the reports list in place of that list
// only; a period changed while a load runs wins over it. Closings that could not be read leave their
// departments the server's revenue, and the revenue tab and the activity report name them.
#pragma once

#include "models/statistiques.h"
#include "screens/shell/module_screen.h"
#include "screens/statistiques/rapports/rapports_tab.h"
#include "services/statistiques_service.h"
#include "services/write_once.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>

class LoadedTabs;
class PeriodeSelector;
class TabPage;

class StatistiquesScreen : public ModuleScreen
{
    Q_OBJECT

public:
    StatistiquesScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
    ~StatistiquesScreen() override;

    void changerPeriode(QDate debut, QDate fin);

    QDate debut() const { return _debut; }
    QDate fin() const { return _fin; }
    // The rows of the period, and those of the period of the same length just before it.
    QList<StatJour> joursPeriode() const;
    QList<StatJour> joursPeriodePrecedente() const;
    const QList<StatJour> &donnees() const { return _donnees; }
    // The cash desks whose closings the last load could not read: their revenue is the server's.
    const QStringList &arretsNonLus() const { return _arretsNonLus; }
    const QList<RapportGenere> &rapportsGeneres() const { return _rapportsServeur.rapports; }
    const std::optional<StatTaxes> &statTaxes() const { return _statTaxes; }
    bool chargement() const { return _chargement; }
    bool chargementTaxes() const { return _chargementTaxes; }

    PeriodeSelector *selecteur() const { return _selecteur; }
    TabPage *page(int onglet) const;
    // The view of a tab while it is on screen, else nullptr.
    QWidget *vue(int onglet) const;

protected:
    // Past midnight, the period that ended yesterday no longer shows as a preset.
    void showEvent(QShowEvent *event) override;

private:
    void _charger();
    QCoro::Task<> _lire();
    // The reports list alone, read again after it failed.
    QCoro::Task<> _relireRapports();
    void _garderRapports(const Api::Checked<StatistiquesService::RapportsLus> &lus);
    void _montrerRapports();

    StatistiquesService _service;
    QList<StatJour> _donnees;
    QStringList _arretsNonLus;
    RapportsTab::ListeServeur _rapportsServeur; // the server's reports list as its last read left it
    int _lectureRapports = 0;                   // the latest read of that list: only its answer is kept
    std::optional<StatTaxes> _statTaxes;
    bool _chargement = true;
    bool _chargementTaxes = true;
    QDate _debut;
    QDate _fin;
    PeriodeSelector *_selecteur;
    LoadedTabs *_onglets;
};
