// The housekeeping staff, to whom cleaning tasks are assigned: counted by speciality, searched by name
// or speciality, a card per agent, and their creation, edit and deletion.
#pragma once

#include "models/personnel_hk.h"
#include "widgets/page_catalogue.h"
#include "widgets/record_table_model.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class PersonnelHKTab : public PageCatalogue
{
    Q_OBJECT

public:
    struct Operations
    {
        std::function<QCoro::Task<bool>(PersonnelHK)> onSave;
        std::function<QCoro::Task<bool>(int)> onDelete;
    };

    explicit PersonnelHKTab(Operations operations, QWidget *parent = nullptr);

    void setPersonnel(const QList<PersonnelHK> &personnel);
    const QList<PersonnelHK> &personnel() const { return _model->records(); }
    QList<PersonnelHK> filtres() const;

    void ouvrirFormulaire(const std::optional<PersonnelHK> &agent = std::nullopt);
    void confirmerSuppression(const PersonnelHK &agent);

private:
    void _majCompteurs();

    Operations _operations;
    RecordTableModel<PersonnelHK> *_model;
};
