// A closed inventory line by line, in a sheet over the window: the system quantity, the quantity counted,
// the gap and what the gap is worth at the average purchase price.
#pragma once

#include "models/stock.h"

#include <QWidget>

class InventaireDetail : public QWidget
{
    Q_OBJECT

public:
    explicit InventaireDetail(const StockInventaire &inventaire, QWidget *parent = nullptr);

    // Opens the sheet over the window that holds host.
    static InventaireDetail *ouvrir(QWidget *host, const StockInventaire &inventaire);

    // The five cells of a line: product (and its price a unit), system, counted, gap, value of the gap.
    static QStringList cellules(const StockInventaireLigne &ligne);
};
