// Creates a restaurant table or edits one: its number or short name, its zone and its seats.
#pragma once

#include "models/restaurant_param.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Compteur;
class QComboBox;
class TextField;

class TableDialog : public FormDialog
{
    Q_OBJECT

public:
    using OnSave = std::function<QCoro::Task<bool>(TableParam)>;

    TableDialog(std::optional<TableParam> table, OnSave onSave, QWidget *parent = nullptr);

private:
    TableParam tableSaisie() const;

    void _sauvegarder();

    std::optional<TableParam> _table;
    OnSave _onSave;
    TextField *_numero;
    QComboBox *_zone;
    Compteur *_capacite;
};
