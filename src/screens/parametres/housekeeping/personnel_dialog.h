// Creates a housekeeping agent or edits one: names, telephone, speciality and whether tasks may be
// given to them.
#pragma once

#include "models/personnel_hk.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Interrupteur;
class QComboBox;
class TextField;

class PersonnelDialog : public FormDialog
{
    Q_OBJECT

public:
    using OnSave = std::function<QCoro::Task<bool>(PersonnelHK)>;

    PersonnelDialog(std::optional<PersonnelHK> agent, OnSave onSave, QWidget *parent = nullptr);

private:
    PersonnelHK agentSaisi() const;

    void _sauvegarder();

    std::optional<PersonnelHK> _agent;
    OnSave _onSave;
    TextField *_prenom;
    TextField *_nom;
    TextField *_telephone;
    QComboBox *_specialite;
    Interrupteur *_actif;
};
