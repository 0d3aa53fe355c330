// The counting of an inventory: every line with its system quantity, the quantity counted typed in place
// and the gap it makes, each line saved on its own (its check mark, or Return, which goes on to the next
// line). A count that the server did not take stays typed, marked not saved, and says so in red; closing
// while counts are not saved asks first, so that an afternoon of counting is never lost by a click.
#pragma once

#include "models/stock.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <functional>
#include <optional>

class QTableView;
class SaisieInventaireModel;

class SaisieInventaireDialog : public QDialog
{
    Q_OBJECT

public:
    // Saves a line's count; the gap the server computed, or nothing when it did not take it.
    using Action = std::function<QCoro::Task<std::optional<double>>(int ligneId, double quantite)>;

    SaisieInventaireDialog(const StockInventaire &inventaire, Action enregistrer, QWidget *parent = nullptr);

    SaisieInventaireModel *modele() const { return _modele; }
    QTableView *table() const { return _table; }

    // Saves the count typed on a line; nothing for an empty or unreadable text.
    void enregistrerLigne(int row);
    // Asks first when counts are not saved.
    void reject() override;

Q_SIGNALS:
    // The dialog has closed: the stock is to be read again.
    void fermee();

private:
    void _enregistrerEtSuivre(int row);

    Action _enregistrer;
    SaisieInventaireModel *_modele;
    QTableView *_table;
};
