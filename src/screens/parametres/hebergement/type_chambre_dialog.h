// Creates a room type or edits one: name, code, capacity and its three night tariffs.
#pragma once

#include "models/chambre_param.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Compteur;
class MoneyField;
class QPlainTextEdit;
class TextField;

class TypeChambreDialog : public FormDialog
{
    Q_OBJECT

public:
    using OnSave = std::function<QCoro::Task<bool>(TypeChambre)>;

    TypeChambreDialog(std::optional<TypeChambre> type, OnSave onSave, QWidget *parent = nullptr);

private:
    // The type as the fields build it, once the form's checks passed.
    TypeChambre typeSaisi() const;

    void _sauvegarder();

    std::optional<TypeChambre> _type;
    OnSave _onSave;
    TextField *_nom;
    TextField *_code;
    Compteur *_capacite;
    MoneyField *_base;
    MoneyField *_weekend;
    MoneyField *_haute;
    QPlainTextEdit *_description;
};
