// The hotel's application users (staff accounts) and their roles, as the users tab edits them.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The seven roles the users tab offers; a value's name is what the server receives.
enum class RoleUtilisateur
{
    admin,
    receptionniste,
    gouvernante,
    serveur,
    comptable,
    blanchisseur,
    animateur
};

// A new user is built with id 0.
struct UtilisateurHotel
{
    int id = 0;
    QString nom;    // family name
    QString prenom; // given name
    QString login;
    RoleUtilisateur role = RoleUtilisateur::receptionniste;
    bool actif = false;
    std::optional<QDateTime> derniereConnexion;
    QList<int> permissions; // module numbers
    // The stored role word when it is none of the words the role table knows ("directeur",
    // "super_admin", "Admin"): it is sent back unchanged as long as role is left as read. A role the
    // user picks goes through choisirRole, which drops it.
    QString roleLu;

    static UtilisateurHotel fromJson(const QJsonObject &row);

    // An administrator's account, also one whose role was stored in another case ("Admin") or as
    // "super_admin", which signs in as an administrator: never deleted from the settings, and counted
    // with the administrators.
    bool estAdmin() const;

    // The wire word of a role.
    static QString nomRole(RoleUtilisateur role);
    // The role a stored word stands for: exact match, "caissier" joins "comptable"; nothing for a
    // word outside the table (read as receptionniste).
    static std::optional<RoleUtilisateur> roleDuMot(const QString &mot);
    // Module numbers from "permissions": a JSON array, or a text holding one; elements that do not
    // read as whole numbers of 0 or more are dropped.
    static QList<int> parsePermissions(const QJsonValue &value);

    // The role picked in the form, sent as chosen: "receptionniste" too, which is also what a word
    // outside the table reads as.
    void choisirRole(RoleUtilisateur choix);
    // The word saving sends: the word as read when it lay outside the table and no role was picked,
    // else the role's name.
    QString roleEnvoye() const;
    // Initials of the given and family names, "?" when both are empty.
    QString initiales() const;
    QString nomComplet() const;
};
