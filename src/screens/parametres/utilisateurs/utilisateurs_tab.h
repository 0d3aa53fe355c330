// The hotel's user accounts: counted, searched by name or login, a card per account with its role, its
// modules, its last sign-in and its active switch, and their creation, edit and deletion. An inactive
// account cannot sign in; an administrator cannot be deleted.
#pragma once

#include "models/utilisateur_hotel.h"
#include "widgets/page_catalogue.h"
#include "widgets/record_table_model.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class UtilisateursTab : public PageCatalogue
{
    Q_OBJECT

public:
    struct Operations
    {
        // The account and the password to set, nothing to keep the current one.
        std::function<QCoro::Task<bool>(UtilisateurHotel, std::optional<QString>)> onSave;
        std::function<QCoro::Task<bool>(int)> onDelete;
        std::function<QCoro::Task<bool>(int, bool)> onToggleActif;
    };

    explicit UtilisateursTab(Operations operations, QWidget *parent = nullptr);

    void setUtilisateurs(const QList<UtilisateurHotel> &utilisateurs);
    const QList<UtilisateurHotel> &utilisateurs() const { return _model->records(); }
    QList<UtilisateurHotel> filtres() const;

    void ouvrirFormulaire(const std::optional<UtilisateurHotel> &utilisateur = std::nullopt);
    void confirmerSuppression(const UtilisateurHotel &utilisateur);
    // The switch is put back, with a message, when the server refuses the change.
    void changerActif(const UtilisateurHotel &utilisateur, bool actif);

    // The last-sign-in line of a card: "Jamais connecté", "En ligne", "Il y a 5 min", "Il y a 3h", "4 mars".
    static QString connexionLabel(const std::optional<QDateTime> &derniereConnexion);

private:
    void _majCompteurs();

    Operations _operations;
    RecordTableModel<UtilisateurHotel> *_model;
};
