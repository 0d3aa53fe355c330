// Creates a client or edits one: identity, a birth date that may be known only in part, profile,
// telephone and identity document. It builds the record and hands it to the register, which saves it.
#pragma once

#include "models/client.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class TextField;

class ClientDialog : public FormDialog
{
    Q_OBJECT

public:
    // Answers later whether the client was saved.
    using OnSave = std::function<QCoro::Task<bool>(Client)>;

    ClientDialog(std::optional<Client> client, OnSave onSave, QWidget *parent = nullptr);

    // The birth date as stored: "", "1985", "1985-07" or "1985-07-04" (a day without a month is dropped).
    static QString dateNaissanceTexte(std::optional<int> annee, std::optional<int> mois,
                                      std::optional<int> jour);
    // The stored birth date read back into its year, month and day.
    struct DateNaissance
    {
        std::optional<int> annee;
        std::optional<int> mois;
        std::optional<int> jour;
    };
    static DateNaissance lireDateNaissance(const QString &texte);

    // The client as the fields build it.
    Client clientSaisi() const;
    // Writes a picked issue date into its field.
    void choisirDateDelivrance(const QDate &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _sauvegarder();
    void _pickDateDelivrance();
    bool _dateNaissanceValide();
    static void _remplirPartie(QComboBox *liste, const QString &vide,
                               const QList<std::pair<QString, int>> &choix, std::optional<int> valeur);
    static std::optional<int> _partie(const QComboBox *liste);

    std::optional<Client> _client;
    OnSave _onSave;
    TextField *_nom;
    TextField *_prenom;
    TextField *_tel;
    TextField *_nat;
    TextField *_lieuNaiss;
    TextField *_profession;
    TextField *_numeroPiece;
    TextField *_dateDelivrance;
    TextField *_lieuDelivrance;
    QComboBox *_jour;
    QComboBox *_mois;
    QComboBox *_annee;
    QComboBox *_typePiece;
    QLabel *_erreurNaissance;
    // Whether the user changed a part of the birth date since the form opened.
    bool _naissanceChoisie = false;
};
