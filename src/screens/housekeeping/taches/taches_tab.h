// The "Tâches" tab of housekeeping: the rooms and conference rooms with cleaning work, counted and
// filtered by the state of the work, priority rows first; a row can be given an agent, and a row under way
// can be marked finished. The screen carries out both and reloads; the tab never changes a row.
#pragma once

#include "models/housekeeping.h"

#include <QWidget>

class CardListView;
class FilterChips;
class QLabel;
class QMenu;
class RecordFilterProxy;
class TacheCardDelegate;
template <typename Record> class RecordTableModel;

class TachesTab : public QWidget
{
    Q_OBJECT

public:
    explicit TachesTab(QWidget *parent = nullptr);
    ~TachesTab() override;

    void setDonnees(const QList<TacheNettoyage> &taches, const QList<Agent> &agents);

    QString filtre() const { return _filtre; }
    void setFiltre(const QString &code);
    // The rows shown: those of the filter, priority rows first, otherwise in the server's order.
    QList<TacheNettoyage> tachesAffichees() const;
    // Priority rows first, the order received kept within each group.
    static QList<TacheNettoyage> prioritairesDabord(QList<TacheNettoyage> taches);

    // The agents' menu of a row (as its assign button opens it), open; nullptr when there is no agent.
    QMenu *ouvrirMenuAgents(const TacheNettoyage &tache, const QPoint &position);

Q_SIGNALS:
    void assignerTache(int tacheId, int agentId, const QString &agentNom, int rowId);
    void terminerTache(int tacheId);

private:
    QWidget *_creerEntete();
    void _majCompteurs();

    QString _filtre;
    QList<Agent> _agents;
    RecordTableModel<TacheNettoyage> *_modele;
    RecordFilterProxy *_proxy;
    TacheCardDelegate *_delegue;
    CardListView *_liste;
    QLabel *_aucune;
    QList<QLabel *> _compteurs;
    FilterChips *_filtres;
};
