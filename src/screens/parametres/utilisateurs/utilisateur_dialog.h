// Creates a user account or edits one: names, login, role, the modules it may open, its password and
// whether it may sign in. Choosing a role ticks that role's modules.
#pragma once

#include "models/utilisateur_hotel.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Interrupteur;
class QCheckBox;
class QComboBox;
class QPushButton;
class TextField;

class UtilisateurDialog : public FormDialog
{
    Q_OBJECT

public:
    using OnSave = std::function<QCoro::Task<bool>(UtilisateurHotel, std::optional<QString>)>;

    UtilisateurDialog(std::optional<UtilisateurHotel> utilisateur, OnSave onSave, QWidget *parent = nullptr);

    // The ticked modules, in the order they were ticked.
    const QList<int> &permissions() const { return _permissions; }
    UtilisateurHotel compteSaisi() const;

private:
    void _choisirRole(int index);
    void _basculer(int module);
    bool _toutCoche() const;
    void _toutCocher();
    void _majModules();
    void _sauvegarder();

    std::optional<UtilisateurHotel> _utilisateur;
    OnSave _onSave;
    UtilisateurHotel _compte; // the role as read, until another is chosen
    QList<int> _permissions;
    // Whether the modules were changed here (a new account's always are): an account whose list is empty
    // is sent back with it empty until then, so that saving another field leaves its rights as they were.
    bool _modulesChanges = false;
    TextField *_prenom;
    TextField *_nom;
    TextField *_login;
    TextField *_motDePasse;
    QComboBox *_role;
    QPushButton *_lienTout;
    QList<QCheckBox *> _cases;
    Interrupteur *_actif;
};
