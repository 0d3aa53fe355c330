// The restaurant's waiters, whose names are offered when an order is opened: counted, searched by
// name, a card per waiter, and their creation, edit and deletion.
#pragma once

#include "models/restaurant_param.h"
#include "widgets/page_catalogue.h"
#include "widgets/record_table_model.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class ServeursSubTab : public PageCatalogue
{
    Q_OBJECT

public:
    struct Operations
    {
        std::function<QCoro::Task<bool>(ServeurRestaurant)> onSave;
        std::function<QCoro::Task<bool>(int)> onDelete;
    };

    explicit ServeursSubTab(Operations operations, QWidget *parent = nullptr);

    void setServeurs(const QList<ServeurRestaurant> &serveurs);
    const QList<ServeurRestaurant> &serveurs() const { return _model->records(); }
    QList<ServeurRestaurant> filtres() const;

    void ouvrirFormulaire(const std::optional<ServeurRestaurant> &serveur = std::nullopt);
    void confirmerSuppression(const ServeurRestaurant &serveur);

private:
    void _majCompteurs();

    Operations _operations;
    RecordTableModel<ServeurRestaurant> *_model;
};
