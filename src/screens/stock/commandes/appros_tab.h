// The purchase orders to suppliers as the server holds them: each a card that opens on its lines, with
// the printing of its purchase order and, until it is fully received, its reception. It keeps nothing but
// which cards are open; the stock screen carries out every action.
#pragma once

#include "models/stock.h"

#include <QSet>
#include <QWidget>

class CardListView;
class QStackedWidget;
template <typename Record> class RecordTableModel;

class ApprosTab : public QWidget
{
    Q_OBJECT

public:
    explicit ApprosTab(QWidget *parent = nullptr);
    ~ApprosTab() override;

    void setAppros(QList<StockAppro> appros);
    const QList<StockAppro> &appros() const;
    // Opens or closes the card of an order (by id).
    void basculer(int id);
    bool estOuverte(int id) const { return _ouvertes.contains(id); }
    // Every card closed (a return to the tab).
    void reinitialiser();

    // "BC-000042_Brasserie_du_Sud.pdf": the order's number, then its supplier with every space, and every
    // character that would name a folder or break a file name, turned into "_".
    static QString nomFichier(const StockAppro &appro);

Q_SIGNALS:
    void nouvelle();
    void receptionner(const StockAppro &appro);
    void imprimer(const StockAppro &appro);

private:
    QSet<int> _ouvertes;
    RecordTableModel<StockAppro> *_modele;
    QStackedWidget *_pile;
    CardListView *_liste;
};
