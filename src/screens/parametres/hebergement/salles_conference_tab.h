// The hotel's conference rooms: counts by status, a search by name or code, a card per room, and their
// creation, edit and deletion.
#pragma once

#include "models/salle_conference.h"
#include "widgets/page_catalogue.h"
#include "widgets/record_table_model.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class SallesConferenceTab : public PageCatalogue
{
    Q_OBJECT

public:
    struct Operations
    {
        std::function<QCoro::Task<bool>(SalleConference)> onSave;
        std::function<QCoro::Task<bool>(int)> onDelete;
    };

    explicit SallesConferenceTab(Operations operations, QWidget *parent = nullptr);

    void setSalles(const QList<SalleConference> &salles);
    QList<SalleConference> filtrees() const;

    void ouvrirFormulaire(const std::optional<SalleConference> &salle = std::nullopt);
    void confirmerSuppression(const SalleConference &salle);

private:
    Operations _operations;
    RecordTableModel<SalleConference> *_model;
};
