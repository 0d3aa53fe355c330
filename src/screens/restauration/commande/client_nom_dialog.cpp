// The name of an outside order's client.
#include "screens/restauration/commande/client_nom_dialog.h"

#include "widgets/capitales_mots.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// The name field starts from the current name. enregistrer is moved into the submit handler, so
// each submission calls it with the trimmed text, which may be empty.
ClientNomDialog::ClientNomDialog(const QString &nom, std::function<QCoro::Task<bool>(QString)> enregistrer,
                                 QWidget *parent)
    : FormDialog(u"Nom du client"_s, MaterialIcons::check, u"Enregistrer"_s, parent)
    , _nom(new TextField(u"Nom du client"_s, u"nomClient"_s, nom, this))
{
    setObjectName(u"clientNomDialog"_s);
    // The dialog frees itself once closed, so callers create it with new and keep no pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(380);
    _nom->setLeadingIcon(MaterialIcons::person);
    _nom->lineEdit()->setPlaceholderText(u"Entrez le nom du client"_s);
    CapitalesMots::poser(_nom->lineEdit());
    body()->addWidget(_nom);
    _nom->lineEdit()->setFocus();
    connect(this, &FormDialog::submitted, this, [this, enregistrer = std::move(enregistrer)] {
        // submit awaits the server's verdict. True closes the dialog through accept(). False shows
        // the failure and leaves the dialog open with its text.
        submit(enregistrer(_nom->text().trimmed()), [this](bool accepte) {
            if (accepte)
                accept();
            else
                showFailure(u"Erreur lors de la mise à jour du client"_s);
        });
    });
}
