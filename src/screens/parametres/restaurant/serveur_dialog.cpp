// Creates a waiter or edits one.
#include "screens/parametres/restaurant/serveur_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/champs_catalogue.h"
#include "widgets/interrupteur.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// A given waiter puts the dialog in edit mode ("Modifier le serveur" / "Enregistrer"). With none
// it creates one ("Nouveau serveur" / "Ajouter").
ServeurDialog::ServeurDialog(std::optional<ServeurRestaurant> serveur, OnSave onSave, QWidget *parent)
    : FormDialog(serveur ? u"Modifier le serveur"_s : u"Nouveau serveur"_s, MaterialIcons::check,
                 serveur ? u"Enregistrer"_s : u"Ajouter"_s, parent)
    , _serveur(std::move(serveur))
    , _onSave(std::move(onSave))
{
    setObjectName(u"serveurDialog"_s);
    setMinimumWidth(360);
    setMaximumWidth(420);
    const QColor vert = AppTheme::catalogueColor(u"serveurs");
    setAccent(vert);
    _nom = new TextField(u"Nom complet *"_s, u"nom"_s, _serveur ? _serveur->nom : QString(), this);
    _nom->setRequired();
    body()->addWidget(_nom);
    _telephone = new TextField(u"Téléphone (facultatif)"_s, u"telephone"_s,
                               _serveur ? _serveur->telephone.value_or(QString()) : QString(), this);
    _telephone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    body()->addWidget(_telephone);
    _actif = new Interrupteur(u"Actif (disponible pour les commandes)"_s, u"Inactif"_s,
                              _serveur ? _serveur->actif : true, this);
    _actif->setObjectName(u"actif"_s);
    _actif->setCouleur(vert);
    body()->addWidget(_actif);
    // Saving runs only when the form emits submitted, which happens after its checks pass, such as
    // the required name.
    connect(this, &FormDialog::submitted, this, &ServeurDialog::_sauvegarder);
}

ServeurRestaurant ServeurDialog::serveurSaisi() const
{
    const QString telephone = _telephone->text().trimmed();
    // A new waiter gets id 0. The name and phone are trimmed, and a phone made only of spaces
    // becomes no phone rather than an empty string.
    return ServeurRestaurant{
        .id = _serveur ? _serveur->id : 0,
        .nom = _nom->text().trimmed(),
        .telephone = telephone.isEmpty() ? std::nullopt : std::optional(telephone),
        .actif = _actif->isChecked(),
    };
}

void ServeurDialog::_sauvegarder()
{
    // The dialog closes only when onSave reports true. Otherwise it stays open with the error, and
    // the entries are kept for another try.
    submit(_onSave(serveurSaisi()), [this](bool enregistre) {
        if (enregistre)
            accept();
        else
            showFailure(u"Erreur lors de la sauvegarde du serveur"_s);
    });
}
