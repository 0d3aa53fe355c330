// The restaurant's tables, which make up its floor plan: counts by zone, a search by number or zone, a
// card per table, and their creation, edit and deletion.
#pragma once

#include "models/restaurant_param.h"
#include "widgets/page_catalogue.h"
#include "widgets/record_table_model.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class TablesSubTab : public PageCatalogue
{
    Q_OBJECT

public:
    struct Operations
    {
        std::function<QCoro::Task<bool>(TableParam)> onSave;
        std::function<QCoro::Task<bool>(int)> onDelete;
    };

    explicit TablesSubTab(Operations operations, QWidget *parent = nullptr);

    // The tables as the host holds them now; the search stays.
    void setTables(const QList<TableParam> &tables);
    const QList<TableParam> &tables() const { return _model->records(); }
    QList<TableParam> filtrees() const;

    void ouvrirFormulaire(const std::optional<TableParam> &table = std::nullopt);
    void confirmerSuppression(const TableParam &table);

private:
    void _majCompteurs();

    Operations _operations;
    RecordTableModel<TableParam> *_model;
};
