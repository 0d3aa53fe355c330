// Module 3: room status, cleaning tasks and lost property. The screen loads the rooms, the cleaning rows,
// the agents, the lost items and the conference rooms together, shows them in three tabs, and carries out
// every action its tabs offer: it asks the server, then patches its lists or reloads them, and says how it
// went. What it shows of a room's status is what the server holds: the front desk books on it.
#pragma once

#include "models/chambre.h"
#include "models/housekeeping.h"
#include "models/salle_conference.h"
#include "screens/shell/module_screen.h"
#include "services/housekeeping_service.h"

#include <QCoro/QCoroTask>
#include <QSet>

class LoadedTabs;
class TabPage;
class AjouterObjetDialog;

class HousekeepingScreen : public ModuleScreen
{
    Q_OBJECT

public:
    HousekeepingScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
    ~HousekeepingScreen() override;

    // Reads the five lists together; the last load started is the one shown. A load that is not silent
    // shows the loading state in place of the tabs; a failed read shows "Réessayer" on the tabs that show
    // it only (a failed read of the conference rooms, under the rooms, which keep working).
    void charger(bool silent = false);

    // What the tabs ask of the screen: each writes, then reads the lists again.
    void changerStatut(const Chambre &chambre, const QString &statut);
    void assignerTache(int tacheId, int agentId, const QString &agentNom, int rowId);
    AjouterObjetDialog *ouvrirFormulaireObjet();

    const QList<Chambre> &chambres() const { return _chambres; }
    const QList<TacheNettoyage> &taches() const { return _taches; }
    const QList<Agent> &agents() const { return _agents; }
    const QList<ObjetTrouve> &objets() const { return _objets; }
    const QList<SalleConference> &salles() const { return _salles; }
    // The rooms to mark "DÉPART": the priority rows that are rooms.
    QSet<QString> departsDuJour() const;
    TabPage *page(int onglet) const;
    // The view of a tab while it is on screen, else nullptr.
    QWidget *vue(int onglet) const;

private:
    void _changerStatutSalle(const SalleConference &salle, const QString &statut);
    void _terminerTache(int tacheId);
    void _changerStatutObjet(int id, const QString &statut);
    QCoro::Task<> _lire(bool silent);
    void _afficher();
    QWidget *_creerVue(int onglet);

    HousekeepingService _service;
    QList<Chambre> _chambres;
    QList<TacheNettoyage> _taches;
    QList<Agent> _agents;
    QList<ObjetTrouve> _objets;
    QList<SalleConference> _salles;
    // What went wrong with the last read of the conference rooms, shown under the rooms.
    std::optional<QString> _echecSalles;
    LoadedTabs *_onglets;
};
