// The hotel's application users (staff accounts) and their roles, as the users tab edits them.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The seven roles the users tab offers; a value's name is what the server receives.
enum class RoleUtilisateur { admin, receptionniste, gouvernante, serveur, comptable, blanchisseur, animateur };

struct UtilisateurHotel
{
    // roleLu is the stored role word when it is none of the words the role table knows ("directeur",
    // "super_admin", "Admin"): it is sent back unchanged as long as role is left as read. A form that
    // lets the user pick another role builds the record without it.
    UtilisateurHotel(int id, QString nom, QString prenom, QString login, RoleUtilisateur role, bool actif,
                     std::optional<QDateTime> derniereConnexion, QList<int> permissions, QString roleLu = {});

    static UtilisateurHotel fromJson(const QJsonObject &row);

    // The wire word of a role.
    static QString nomRole(RoleUtilisateur role);
    // The role a stored word stands for: exact match, "caissier" joins "comptable", anything else
    // reads as receptionniste.
    static std::optional<RoleUtilisateur> roleDuMot(const QString &mot);
    // Module numbers from "permissions": a JSON array, or a text holding one; elements that do not
    // read as whole numbers of 0 or more are dropped.
    static QList<int> parsePermissions(const QJsonValue &value);

    // The word saving sends: the word as read when it lay outside the table and the role was not
    // changed, else the role's name.
    QString roleEnvoye() const;
    QString initiales() const;
    QString nomComplet() const;

    int id;
    QString nom;
    QString prenom;
    QString login;
    RoleUtilisateur role;
    bool actif;
    std::optional<QDateTime> derniereConnexion;
    QList<int> permissions;
    QString roleLu;
};
