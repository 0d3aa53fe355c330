// Creates a game of the game room or edits one.
#include "screens/parametres/jeux/jeu_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/champs_catalogue.h"
#include "widgets/form_rows.h"
#include "widgets/interrupteur.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

// An empty jeu opens the dialog for a new game; a given one fills the fields and switches the
// title and main button to their edit wording.
JeuDialog::JeuDialog(std::optional<JeuHotel> jeu, OnSave onSave, QWidget *parent)
    : FormDialog(jeu ? u"Modifier le jeu"_s : u"Nouveau jeu"_s, MaterialIcons::check,
                 jeu ? u"Enregistrer"_s : u"Ajouter le jeu"_s, parent)
    , _jeu(std::move(jeu))
    , _onSave(std::move(onSave))
{
    setObjectName(u"jeuDialog"_s);
    setMinimumWidth(360);
    setMaximumWidth(400);
    const QColor violet = AppTheme::catalogueColor(u"jeux");
    // A new game starts active; its other fields keep JeuHotel's defaults, and value_or picks them
    // only when no game was given.
    JeuHotel nouveau;
    nouveau.actif = true;
    const JeuHotel j = _jeu.value_or(nouveau);

    _nom = new TextField(u"Nom du jeu *"_s, u"nom"_s, j.nom, this);
    _nom->setRequired();
    body()->addWidget(_nom);

    QList<ChampsCatalogue::Entree> entrees;
    for (const QString &code : JeuHotel::types())
        entrees.append({code, JeuHotel::typeLabel(code),
                        MaterialIcons::icon(JeuHotel::typeIcone(code), JeuHotel::typeCouleur(code))});
    // One entry per code of JeuHotel::types(), each with its label and an icon in that kind's
    // colour; the game's current kind and its label are passed as the starting choice.
    _types = ChampsCatalogue::liste(u"type"_s, u"Type"_s, entrees, j.type, JeuHotel::typeLabel(j.type), this);
    auto *ligne = new QHBoxLayout;
    ligne->addWidget(FormRows::captioned(u"Type"_s, _types, this));
    body()->addLayout(ligne);

    // A stored tariff of 0 or less starts the field empty rather than showing 0; jeuSaisi turns an
    // empty field back into 0.
    auto *ligneTarif = new QHBoxLayout;
    // Decimals are kept, and a negative tariff is refused under the field.
    _tarif = ChampsCatalogue::montant(u"Tarif / heure (FCFA)"_s, u"tarifHeure"_s,
                                      j.tarifHeure > 0 ? std::optional(j.tarifHeure) : std::nullopt, this,
                                      ligneTarif);
    _tarif->setInvalidMessage(u"Nombre invalide"_s);
    body()->addLayout(ligneTarif);

    _description = ChampsCatalogue::description(u"Description (facultatif)"_s, j.description, this);
    body()->addWidget(_description);

    _actif = new Interrupteur(u"Actif (disponible à la réservation)"_s, u"Inactif"_s, j.actif, this);
    _actif->setObjectName(u"actif"_s);
    _actif->setCouleur(violet);
    body()->addWidget(_actif);

    // The focused field's outline takes the colour of the kind chosen; the main button stays purple.
    setAccent(violet);
    // The lambda reads the kind chosen at each call, so it runs once now for the starting kind and
    // again at every change of the list.
    const auto colorer = [this] { setFieldAccent(JeuHotel::typeCouleur(_type())); };
    colorer();
    connect(_types, &QComboBox::currentIndexChanged, this, colorer);
    // Adds the tariff field's own acceptance to the dialog's checks.
    addCheck([this] { return _tarif->isAcceptable(); });
    connect(this, &FormDialog::submitted, this, &JeuDialog::_sauvegarder);
}

QString JeuDialog::_type() const
{
    // When the list yields no code, the edited game keeps its own kind and a new one falls back to
    // "autre".
    return ChampsCatalogue::code(_types, _jeu ? _jeu->type : u"autre"_s);
}

JeuHotel JeuDialog::jeuSaisi() const
{
    JeuHotel jeu;
    // An edited game keeps its id; a new one carries 0.
    jeu.id = _jeu ? _jeu->id : 0;
    jeu.nom = _nom->text().trimmed();
    jeu.type = _type();
    jeu.tarifHeure = _tarif->value().value_or(0.0);
    jeu.description = _description->toPlainText().trimmed();
    jeu.actif = _actif->isChecked();
    return jeu;
}

void JeuDialog::_sauvegarder()
{
    // Waits for onSave's answer: true closes the dialog as accepted, false keeps it open with the
    // fields as typed and shows the failure.
    submit(_onSave(jeuSaisi()), [this](bool enregistre) {
        if (enregistre)
            accept();
        else
            showFailure(u"Erreur lors de la sauvegarde"_s);
    });
}
