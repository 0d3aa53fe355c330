// Creates a conference room or edits one: name, code, floor, capacity, area, the three rental tariffs,
// status, equipment and a description.
#pragma once

#include "models/salle_conference.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Compteur;
class MoneyField;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class TextField;

class SalleConferenceDialog : public FormDialog
{
    Q_OBJECT

public:
    using OnSave = std::function<QCoro::Task<bool>(SalleConference)>;

    SalleConferenceDialog(std::optional<SalleConference> salle, OnSave onSave, QWidget *parent = nullptr);

    // The room as the fields build it, or nothing when a field is refused (its message shows).
    // Ticks or unticks an equipment: a ticked one goes to the end of the list.
    void basculerEquipement(const QString &code, bool coche);
    const QStringList &equipements() const { return _equipements; }

private:
    // The room as the fields build it, once the form's checks passed.
    SalleConference salleSaisie() const;
    void _sauvegarder();

    std::optional<SalleConference> _salle;
    OnSave _onSave;
    QStringList _equipements;
    TextField *_nom;
    TextField *_code;
    Compteur *_etage;
    Compteur *_capacite;
    MoneyField *_superficie;
    MoneyField *_heure;
    MoneyField *_demi;
    MoneyField *_journee;
    QComboBox *_statut;
    QPlainTextEdit *_description;
    QList<QPushButton *> _puces;
};
