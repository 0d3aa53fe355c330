// Creates a user account or edits one.
#include "screens/parametres/utilisateurs/utilisateur_dialog.h"

#include "base/formatters.h"
#include "screens/parametres/utilisateurs/roles_comptes.h"
#include "widgets/app_theme.h"
#include "widgets/form_rows.h"
#include "widgets/icon_label.h"
#include "widgets/interrupteur.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

UtilisateurDialog::UtilisateurDialog(std::optional<UtilisateurHotel> utilisateur, OnSave onSave,
                                     QWidget *parent)
    : FormDialog(utilisateur ? u"Modifier l'utilisateur"_s : u"Nouvel utilisateur"_s, MaterialIcons::check,
                 utilisateur ? u"Enregistrer"_s : u"Créer le compte"_s, parent)
    , _utilisateur(std::move(utilisateur))
    , _onSave(std::move(onSave))
{
    setObjectName(u"utilisateurDialog"_s);
    setMinimumWidth(600);
    // Editing: the account is copied, and the ticks start from what its session would open, not
    // from its possibly empty stored list.
    if (_utilisateur) {
        _compte = *_utilisateur;
        // Shown as the session grants them: an empty list opens the defaults of the role as stored.
        _permissions = RolesComptes::modulesAccordes(_compte);
    } else {
        // New account: active, receptionist by default, with that role's modules; marked as
        // changed so the list is always sent.
        _compte.actif = true;
        _compte.role = RoleUtilisateur::receptionniste;
        _permissions = RolesComptes::permissionsDefautRole(_compte.role);
        _modulesChanges = true;
    }

    _prenom = new TextField(u"Prénom *"_s, u"prenom"_s, _compte.prenom, this);
    _prenom->setRequired();
    _prenom->setWrittenForm(&Formatters::prenom);
    _nom = new TextField(u"Nom *"_s, u"nom"_s, _compte.nom, this);
    _nom->setRequired();
    _nom->setWrittenForm(&Formatters::nomFamille);
    body()->addLayout(FormRows::cote(_prenom, _nom));

    _login = new TextField(u"Identifiant *"_s, u"login"_s, _compte.login, this);
    _login->setRequired();
    _login->setRule([](const QString &texte) {
        // Counted after trimming: "  ab " has two characters and is refused.
        return texte.trimmed().size() < 3 ? u"3 caractères minimum"_s : QString();
    });
    _login->lineEdit()->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    _role = new QComboBox(this);
    _role->setObjectName(u"role"_s);
    _role->setAccessibleName(u"Fonction principale"_s);
    // A role word outside the seven stays the account's until another is chosen.
    if (!_compte.roleLu.isEmpty())
        _role->addItem(RolesComptes::labelDuCompte(_compte), QString());
    for (const RoleUtilisateur role : RolesComptes::roles())
        _role->addItem(RolesComptes::label(role), UtilisateurHotel::nomRole(role));
    // Without a stored word, the row is the role's position in roles(); with one, the extra first
    // row.
    _role->setCurrentIndex(_compte.roleLu.isEmpty() ? int(RolesComptes::roles().indexOf(_compte.role)) : 0);
    // activated fires only on a user's choice, so the initial selection above does not reset the
    // modules.
    connect(_role, &QComboBox::activated, this, &UtilisateurDialog::_choisirRole);
    body()->addLayout(FormRows::cote(_login, FormRows::captioned(u"Fonction principale"_s, _role, this)));

    auto *cadre = new QFrame(this);
    cadre->setObjectName(u"modules"_s);
    cadre->setFrameShape(QFrame::StyledPanel);
    auto *colonne = new QVBoxLayout(cadre);
    auto *entete = new QHBoxLayout;
    entete->addWidget(new IconLabel(MaterialIcons::lockOpen, &AppTheme::mutedText, 18, cadre));
    auto *titre = FormRows::caption(u"Modules accessibles"_s, cadre);
    entete->addWidget(titre, 1);
    entete->addSpacing(12);
    _lienTout = new QPushButton(cadre);
    _lienTout->setObjectName(u"toutCocher"_s);
    AppTheme::setButtonKind(_lienTout, AppTheme::ButtonKind::Text);
    connect(_lienTout, &QPushButton::clicked, this, &UtilisateurDialog::_toutCocher);
    entete->addWidget(_lienTout);
    colonne->addLayout(entete);
    auto *grille = new QGridLayout;
    const auto &modules = RolesComptes::modules();
    for (qsizetype i = 0; i < modules.size(); ++i) {
        // "&" would be taken for a shortcut mark.
        auto *coche = new QCheckBox(QString(modules[i].label).replace(u'&', u"&&"_s), cadre);
        coche->setAccessibleName(modules[i].label);
        coche->setObjectName(u"module%1"_s.arg(modules[i].numero));
        // clicked, not toggled: the box's own state is overwritten by _majModules from
        // _permissions, which stays the single source.
        connect(coche, &QCheckBox::clicked, this, [this, numero = modules[i].numero] { _basculer(numero); });
        // Two columns: module index 5 goes to row 2, column 1. _cases keeps the same indices as
        // modules(), which _majModules relies on.
        grille->addWidget(coche, int(i / 2), int(i % 2));
        _cases.append(coche);
    }
    colonne->addLayout(grille);
    body()->addWidget(cadre);

    _motDePasse = new TextField(_utilisateur ? u"Nouveau mot de passe (laisser vide)"_s : u"Mot de passe *"_s,
                                u"motDePasse"_s, QString(), this);
    _motDePasse->setPassword();
    // Counted as typed: a password is never trimmed. An account that exists keeps its password when the
    // field is left empty.
    const bool nouveau = !_utilisateur;
    _motDePasse->setRule([nouveau](const QString &texte) {
        // New account: "" or "abcde" is refused. Existing one: "" passes and keeps the password,
        // "abc" is refused.
        return (nouveau || !texte.isEmpty()) && texte.size() < 6 ? u"6 caractères minimum"_s : QString();
    });
    _actif = new Interrupteur(u"Actif"_s, u"Actif"_s, _compte.actif, this);
    _actif->setObjectName(u"actif"_s);
    _actif->setCouleur(AppTheme::positive());
    body()->addLayout(FormRows::rangee({{_motDePasse, 3}, {_actif, 1}}));

    // Brings the boxes, their icons and the link's text in line with the starting _permissions.
    _majModules();
    connect(this, &FormDialog::submitted, this, &UtilisateurDialog::_sauvegarder);
}

void UtilisateurDialog::_choisirRole(int index)
{
    const QString mot = _role->itemData(index).toString();
    // Empty data marks the extra row holding a stored word outside the seven: choosing it keeps
    // everything as it is.
    if (mot.isEmpty())
        return;
    // Every choice, the same role again included, brings back that role's modules.
    const RoleUtilisateur role = *UtilisateurHotel::roleDuMot(mot);
    _compte.choisirRole(role);
    _permissions = RolesComptes::permissionsDefautRole(role);
    _modulesChanges = true;
    _majModules();
}

void UtilisateurDialog::_basculer(int module)
{
    // A module already present is removed; otherwise it is appended at the end, which keeps the
    // order of ticking.
    if (!_permissions.removeOne(module))
        _permissions.append(module);
    _modulesChanges = true;
    _majModules();
}

bool UtilisateurDialog::_toutCoche() const
{
    // Counted on the modules offered: a number the form does not offer (0, read from the server) is
    // no ticked box.
    const auto &modules = RolesComptes::modules();
    return std::all_of(modules.cbegin(), modules.cend(),
                       [this](const auto &module) { return _permissions.contains(module.numero); });
}

void UtilisateurDialog::_toutCocher()
{
    const bool toutCoche = _toutCoche();
    _permissions.clear();
    // When everything was ticked the list ends empty, dropping any number not offered too;
    // otherwise it holds every offered number in modules() order.
    if (!toutCoche)
        for (const auto &module : RolesComptes::modules())
            _permissions.append(module.numero);
    _modulesChanges = true;
    _majModules();
}

void UtilisateurDialog::_majModules()
{
    const auto &modules = RolesComptes::modules();
    _lienTout->setText(_toutCoche() ? u"Tout décocher"_s : u"Tout cocher"_s);
    // The link's text swaps between two lengths, so its minimum width follows each new text.
    _lienTout->setMinimumWidth(_lienTout->sizeHint().width());
    for (qsizetype i = 0; i < modules.size(); ++i) {
        const bool coche = _permissions.contains(modules[i].numero);
        _cases[i]->setChecked(coche);
        _cases[i]->setIcon(MaterialIcons::icon(
            modules[i].icone, coche ? AppTheme::readable(AppTheme::departmentColor(u"hebergement"))
                                    : AppTheme::current().mutedText));
        AppTheme::setInk(_cases[i], coche ? &AppTheme::text : &AppTheme::mutedText);
    }
}

UtilisateurHotel UtilisateurDialog::compteSaisi() const
{
    UtilisateurHotel u = _compte;
    // A new account is sent with id 0.
    u.id = _utilisateur ? _utilisateur->id : 0;
    u.nom = _nom->text().trimmed();
    u.prenom = _prenom->text().trimmed();
    u.login = _login->text().trimmed();
    u.actif = _actif->isChecked();
    // Example: an account with an empty list whose name alone is edited is sent back with its list
    // still empty.
    u.permissions = _modulesChanges ? _permissions : _compte.permissions;
    return u;
}

void UtilisateurDialog::_sauvegarder()
{
    // Not trimmed; an empty field sends nothing, which keeps the current password.
    const QString mdp = _motDePasse->text();
    // On success the dialog closes; on failure it stays open with its entries and shows an error.
    submit(_onSave(compteSaisi(), mdp.isEmpty() ? std::nullopt : std::optional(mdp)),
           [this](bool enregistre) {
               if (enregistre)
                   accept();
               else
                   showFailure(u"Erreur lors de la sauvegarde"_s);
           });
}
