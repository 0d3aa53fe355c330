// The room types with their night tariffs: a card per type, their creation, edit and deletion, and the
// server's default types.
#pragma once

#include "models/chambre_param.h"
#include "widgets/page_catalogue.h"
#include "widgets/record_table_model.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

class TypesChambresTab : public PageCatalogue
{
    Q_OBJECT

public:
    struct Operations
    {
        std::function<QCoro::Task<bool>(TypeChambre)> onSave;
        std::function<QCoro::Task<bool>(int)> onDelete;
        std::function<QCoro::Task<bool>()> onInitDefaut;
    };

    explicit TypesChambresTab(Operations operations, QWidget *parent = nullptr);

    void setTypes(const QList<TypeChambre> &types);
    const QList<TypeChambre> &types() const { return _model->records(); }

    // "0 type de chambre", "1 type de chambre", "2 types de chambre".
    static QString compte(qsizetype n);

    void ouvrirFormulaire(const std::optional<TypeChambre> &type = std::nullopt);
    void confirmerSuppression(const TypeChambre &type);

private:
    void _initDefaut();

    Operations _operations;
    RecordTableModel<TypeChambre> *_model;
    QLabel *_compte;
    QPushButton *_defaut;
};
