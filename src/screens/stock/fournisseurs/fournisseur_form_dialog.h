// The form of a supplier, new or changed: its name, contact, telephone, e-mail, address and notes. A save the
// server refuses keeps the form open with what was typed.
#pragma once

#include "models/stock.h"
#include "widgets/form_dialog.h"

#include <functional>
#include <optional>

class QPlainTextEdit;
class TextField;

// The six texts of the form, trimmed.
struct FournisseurSaisie
{
    QString nom;
    QString contact;
    QString telephone;
    QString email;
    QString adresse;
    QString notes;
};

class FournisseurFormDialog : public FormDialog
{
    Q_OBJECT

public:
    // Saves the supplier; its id, or nothing when it was not saved.
    using Action = std::function<QCoro::Task<std::optional<int>>(FournisseurSaisie saisie)>;

    FournisseurFormDialog(const std::optional<Fournisseur> &fournisseur, Action enregistrer,
                          QWidget *parent = nullptr);

    FournisseurSaisie saisie() const;

Q_SIGNALS:
    void enregistre(int id);

private:
    void _confirmer();

    Action _enregistrer;
    TextField *_nom;
    TextField *_contact;
    TextField *_telephone;
    TextField *_email;
    TextField *_adresse;
    QPlainTextEdit *_notes;
};
