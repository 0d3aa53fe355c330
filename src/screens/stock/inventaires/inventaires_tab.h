// The store room's inventories: the one open (its count's progress, cancel, count, close) and those
// closed (their detail and their sheet as PDF). One inventory is open at a time: while one is, no other
// can be started from here. The stock screen carries out every change.
#pragma once

#include "models/stock.h"

#include <QWidget>

class CardListView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;
template <typename Record> class RecordTableModel;

class InventairesTab : public QWidget
{
    Q_OBJECT

public:
    // Below this width the button "Nouvel inventaire" shows its icon alone.
    static constexpr int largeurOutils = 420;

    explicit InventairesTab(QWidget *parent = nullptr);
    ~InventairesTab() override;

    void setInventaires(QList<StockInventaire> inventaires);
    const QList<StockInventaire> &inventaires() const;
    void reinitialiser();

    // The sheet of a closed inventory, previewed to print or save; a document that cannot be made is said
    // in red.
    void exporterPdf(const StockInventaire &inventaire);

Q_SIGNALS:
    void creer();
    void saisir(const StockInventaire &inventaire);
    void cloturer(const StockInventaire &inventaire);
    void annuler(const StockInventaire &inventaire);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _majOutils();

    RecordTableModel<StockInventaire> *_modele;
    QLabel *_nombre;
    QWidget *_enCours;
    QPushButton *_nouvel;
    QStackedWidget *_pile;
    CardListView *_liste;
};
