// The hotel's rooms: counts by type, a number search and a type filter, a card per room, and their
// creation, edit and deletion.
#pragma once

#include "base/literals.h"
#include "models/chambre_param.h"
#include "widgets/page_catalogue.h"
#include "widgets/record_table_model.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QComboBox;
class NoticeBox;
class QPushButton;

class ChambresTab : public PageCatalogue
{
    Q_OBJECT

public:
    struct Operations
    {
        std::function<QCoro::Task<bool>(ChambreParam)> onSave; // or Api::ServerError
        std::function<QCoro::Task<bool>(int)> onDelete;
    };

    explicit ChambresTab(Operations operations, QWidget *parent = nullptr);

    void setDonnees(const QList<ChambreParam> &chambres, const QList<TypeChambre> &types);

    // The label of a room's type: the type's name, else the built-in label of its code.
    static QString labelType(const QString &code, const QList<TypeChambre> &types);
    // The rooms shown for the type filter ("tous" for all) and the search.
    QList<ChambreParam> filtrees() const;
    const QString &filtreType() const { return _filtreType; }

    void ouvrirFormulaire(const std::optional<ChambreParam> &chambre = std::nullopt);
    void confirmerSuppression(const ChambreParam &chambre);

private:
    Operations _operations;
    QList<TypeChambre> _types;
    RecordTableModel<ChambreParam> *_model;
    QString _filtreType = u"tous"_s;
    QComboBox *_typesFiltre;
    QPushButton *_ajouter;
    NoticeBox *_avertissement;
};
