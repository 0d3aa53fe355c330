// Records an object found in a room.
#include "screens/housekeeping/objets/ajouter_objet_dialog.h"

#include "base/json_body.h"
#include "services/housekeeping_service.h"
#include "widgets/app_theme.h"
#include "widgets/busy_indicator.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Builds the form with no room chosen, so the client fields show and "Enregistrer" stays disabled
// until a description and a room are given. Each entry keeps the bare room number as its data, and
// that number is what gets sent.
AjouterObjetDialog::AjouterObjetDialog(const QList<Chambre> &chambres, HousekeepingService &service,
                                       QWidget *parent)
    : FormDialog(u"Enregistrer un objet trouvé"_s, MaterialIcons::check, u"Enregistrer"_s, parent)
    , _service(service)
    , _description(new TextField(u"Description de l'objet *"_s, u"description"_s, QString(), this))
    , _chambres(new QComboBox(this))
    , _nomClient(new TextField(u"Nom du client"_s, u"nomClient"_s, QString(), this))
    , _contact(new TextField(u"Téléphone / Email"_s, u"contact"_s, QString(), this))
{
    setObjectName(u"ajouterObjetDialog"_s);
    setMinimumWidth(280);
    setMaximumWidth(480);
    setAccent(AppTheme::current().primary);

    _chambres->setObjectName(u"chambre"_s);
    _chambres->setAccessibleName(u"Chambre où trouvé *"_s);
    _chambres->setPlaceholderText(u"Chambre où trouvé *"_s);
    // Each entry reads "Ch. " plus the number, a dash and the short type, while the item data
    // holds only the number, which _onChambreChange reads back.
    for (const Chambre &c : chambres)
        _chambres->addItem(u"Ch. %1 — %2"_s.arg(c.numero, Chambre::typeCourt(c.type)), c.numero);
    // Adding the first item makes it current, so index -1 is set to show the placeholder instead.
    // The change signal is connected only further down, so no lookup starts here.
    _chambres->setCurrentIndex(-1);

    _rechercheLigne = new QWidget(this);
    BusyIndicator::captioned(u"Recherche du dernier client…"_s, _rechercheLigne)
        ->setContentsMargins(0, 8, 0, 8);

    _champsClient = new QWidget(this);
    auto *client = new QVBoxLayout(_champsClient);
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(_nomClient);
    client->addWidget(_contact);
    _contact->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // A person at the end of the name while it holds one.
    QToolButton *personne = _nomClient->addTrailingButton(MaterialIcons::person, u"Client"_s);
    // Hidden at first because the name starts empty. From then on it shows exactly while the name
    // holds text, including text put there by the lookup.
    personne->setVisible(false);
    connect(_nomClient->lineEdit(), &QLineEdit::textChanged, personne,
            [personne](const QString &nom) { personne->setVisible(!nom.isEmpty()); });

    auto *libelleChambre = new QLabel(u"Chambre où trouvé *"_s, this);
    AppTheme::setTextStyle(libelleChambre, AppTheme::TextStyle::Caption);
    body()->addWidget(_description);
    body()->addWidget(libelleChambre);
    body()->addWidget(_chambres);
    body()->addWidget(_rechercheLigne);
    body()->addWidget(_champsClient);
    // The dialog grows and shrinks as the lookup line and the client fields take turns: the room's
    // caption keeps its height.
    body()->addStretch(1);

    connect(_description->lineEdit(), &QLineEdit::textChanged, this, &AjouterObjetDialog::_majEnregistrer);
    connect(_chambres, &QComboBox::currentIndexChanged, this, &AjouterObjetDialog::_onChambreChange);
    connect(this, &FormDialog::submitted, this, &AjouterObjetDialog::_enregistrer);
    // Run once so that the dialog opens with the lookup line hidden, since _recherche starts
    // false, and with saving disabled.
    _majRecherche();
    _majEnregistrer();
}

void AjouterObjetDialog::_majEnregistrer()
{
    // Needs a description that is not blank once trimmed, as _enregistrer sends it, and a chosen
    // room.
    setSubmitAllowed(!_description->text().trimmed().isEmpty() && !_chambre.isEmpty());
}

void AjouterObjetDialog::_majRecherche()
{
    // Exactly one of the two is visible: the busy line while a lookup runs, the client fields
    // otherwise.
    _rechercheLigne->setVisible(_recherche);
    _champsClient->setVisible(!_recherche);
}

void AjouterObjetDialog::_onChambreChange(int index)
{
    // A negative index means no selection: the room becomes empty, which disables saving and
    // returns before any lookup.
    _chambre = index >= 0 ? _chambres->itemData(index).toString() : QString();
    // Cleared on every change, so the previous room's guest never stays attached to a new room.
    _nomClient->setText(QString());
    _contact->setText(QString());
    _majEnregistrer();
    if (_chambre.isEmpty())
        return;
    _recherche = true;
    _majRecherche();
    // Only the lookup of the room chosen now may fill the fields: a late answer for a room chosen before
    // is dropped.
    Async::when(this, _service.getDernierClientChambre(_chambre),
                [this, numero = _chambre](std::optional<DernierClientChambre> client) {
                    // Example: choosing 101 and then 102 starts two lookups. If 101's answer
                    // arrives later, numero is 101 while _chambre is 102, so it returns without
                    // touching _recherche, and the busy line stays until 102's answer.
                    if (numero != _chambre)
                        return;
                    _recherche = false;
                    _majRecherche();
                    // No last guest: the fields stay empty and editable.
                    if (!client)
                        return;
                    _nomClient->setText(client->nom);
                    // The phone wins when both are known; the email is used only when the phone is
                    // empty.
                    _contact->setText(!client->telephone.isEmpty() ? client->telephone : client->email);
                });
}

void AjouterObjetDialog::_enregistrer()
{
    const QString description = _description->text().trimmed();
    // Checked again, so a submit fired without what _majEnregistrer requires sends nothing.
    if (description.isEmpty() || _chambre.isEmpty())
        return;
    JsonBody objet;
    objet.add(u"chambre_numero", _chambre).add(u"description", description);
    // While the room's last guest is looked up the client fields stand empty: nothing of them is sent.
    if (const QString nom = _nomClient->text().trimmed(); !nom.isEmpty())
        objet.add(u"nom_client", nom);
    if (const QString contact = _contact->text().trimmed(); !contact.isEmpty())
        objet.add(u"contact", contact);
    // On failure the dialog stays open with the message, so the entry can be tried again. On
    // success it closes first and then emits enregistre().
    submit(_service.ajouterObjet(objet), [this](bool ok) {
        if (!ok) {
            showFailure(u"Erreur lors de l'enregistrement"_s);
            return;
        }
        accept();
        Q_EMIT enregistre();
    });
}
