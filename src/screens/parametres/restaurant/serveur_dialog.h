// Creates a waiter or edits one: full name, telephone and whether orders may be given to them.
#pragma once

#include "models/restaurant_param.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Interrupteur;
class TextField;

class ServeurDialog : public FormDialog
{
    Q_OBJECT

public:
    using OnSave = std::function<QCoro::Task<bool>(ServeurRestaurant)>;

    ServeurDialog(std::optional<ServeurRestaurant> serveur, OnSave onSave, QWidget *parent = nullptr);

private:
    ServeurRestaurant serveurSaisi() const;

    void _sauvegarder();

    std::optional<ServeurRestaurant> _serveur;
    OnSave _onSave;
    TextField *_nom;
    TextField *_telephone;
    Interrupteur *_actif;
};
