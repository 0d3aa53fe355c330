// Creates a game of the game room or edits one: name, kind, hourly tariff, description and whether it
// can be booked.
#pragma once

#include "models/jeu_hotel.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Interrupteur;
class MoneyField;
class QComboBox;
class QPlainTextEdit;
class TextField;

class JeuDialog : public FormDialog
{
    Q_OBJECT

public:
    using OnSave = std::function<QCoro::Task<bool>(JeuHotel)>;

    JeuDialog(std::optional<JeuHotel> jeu, OnSave onSave, QWidget *parent = nullptr);

private:
    JeuHotel jeuSaisi() const;

    void _sauvegarder();
    QString _type() const;

    std::optional<JeuHotel> _jeu;
    OnSave _onSave;
    TextField *_nom;
    QComboBox *_types;
    MoneyField *_tarif;
    QPlainTextEdit *_description;
    Interrupteur *_actif;
};
