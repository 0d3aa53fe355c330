// The journal of the store room's movements as the server recorded them, newest as the server orders
// them: searched by product or reason and filtered by type. It changes nothing.
#pragma once

#include "models/stock.h"

#include <QWidget>

#include <optional>

class CardListView;
class FilterChips;
class QLineEdit;
class QStackedWidget;
class RecordSearchModel;
template <typename Record> class RecordTableModel;

// In its own namespace: the planning has a tab of arrivals and departures of the same name.
namespace Stock {

class MouvementsTab : public QWidget
{
    Q_OBJECT

public:
    explicit MouvementsTab(QWidget *parent = nullptr);
    ~MouvementsTab() override;

    // The search, the type and the place in the list stay as the user left them.
    void setMouvements(QList<StockMouvement> mouvements);
    const QList<StockMouvement> &mouvements() const;
    QList<StockMouvement> mouvementsAffiches() const;
    // The search and the type back to their first values (a return to the tab).
    void reinitialiser();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The journal given while the tab was off screen, in the list at last.
    void _remplir() const;
    void _choisirType(const QString &code);
    void _filtrer();
    void _majPile() const;

    QString _type; // empty: every type
    // A journal given while the tab is off screen waits here: its search keys are most of what a long
    // journal costs, and the tab may never be shown.
    mutable std::optional<QList<StockMouvement>> _enAttente;

    RecordTableModel<StockMouvement> *_modele;
    RecordSearchModel *_filtre;
    QLineEdit *_recherche;
    FilterChips *_types;
    QStackedWidget *_pile;
    CardListView *_liste;
};

} // namespace Stock
