// The "Objets trouvés" tab of housekeeping: what was found in the rooms, filtered by status with the count
// of each; an item still waiting can be handed back to its owner or put in store, and "Ajouter" records a
// new one. The screen carries out both and reloads.
#pragma once

#include "models/housekeeping.h"

#include <QWidget>

class CardListView;
class FilterChips;
class QMenu;
class QPushButton;
class RecordFilterProxy;
class TabPage;
template <typename Record> class RecordTableModel;

class ObjetsTrouvesTab : public QWidget
{
    Q_OBJECT

public:
    explicit ObjetsTrouvesTab(QWidget *parent = nullptr);
    ~ObjetsTrouvesTab() override;

    void setDonnees(const QList<ObjetTrouve> &objets);

    QString filtre() const { return _filtre; }
    void setFiltre(const QString &code);
    QList<ObjetTrouve> objetsAffiches() const;

    // The status menu of an item (as its button opens it), open.
    QMenu *ouvrirMenuStatut(const ObjetTrouve &objet, const QPoint &position);

Q_SIGNALS:
    void ouvrirFormulaireObjet();
    void changerStatutObjet(int id, const QString &statut);

private:
    QWidget *_creerEntete();
    void _majCompteurs();

    QString _filtre;
    RecordTableModel<ObjetTrouve> *_modele;
    RecordFilterProxy *_proxy;
    CardListView *_liste;
    TabPage *_page;
    FilterChips *_filtres;
};
