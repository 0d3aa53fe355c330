// The form of a supplier, new or changed: its name, contact, telephone, e-mail, address and notes. A save the
// server refuses keeps the form open with what was typed. A new supplier is created once: the dialog stays
// while it is out, and a reply that never came is looked for among the suppliers ("Vérifier").
#pragma once

#include "models/stock.h"
#include "services/creation_once.h"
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
    // Saves the supplier: done with its id, or why not; a new one goes once. The check looks for the new
    // supplier sent with these fields, sending nothing.
    using Action = std::function<QCoro::Task<Api::Creation>(FournisseurSaisie saisie)>;

    FournisseurFormDialog(const std::optional<Fournisseur> &fournisseur, Action enregistrer, Action verifier,
                          QWidget *parent = nullptr);

    FournisseurSaisie saisie() const;

Q_SIGNALS:
    // Saved; the new supplier's id when it is known.
    void enregistre(std::optional<int> id);

private:
    void _confirmer();

    Action _enregistrer;
    Action _verifier;
    TextField *_nom;
    TextField *_contact;
    TextField *_telephone;
    TextField *_email;
    TextField *_adresse;
    QPlainTextEdit *_notes;
};
