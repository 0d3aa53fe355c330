// Creates a housekeeping agent or edits one.
#include "screens/parametres/housekeeping/personnel_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/champs_catalogue.h"
#include "widgets/form_rows.h"
#include "widgets/interrupteur.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// When an agent is given, the dialog edits it and its title and button say so. Without one, it
// creates an agent.
PersonnelDialog::PersonnelDialog(std::optional<PersonnelHK> agent, OnSave onSave, QWidget *parent)
    : FormDialog(agent ? u"Modifier l'agent"_s : u"Nouvel agent housekeeping"_s, MaterialIcons::check,
                 agent ? u"Enregistrer"_s : u"Ajouter l'agent"_s, parent)
    , _agent(std::move(agent))
    , _onSave(std::move(onSave))
{
    setObjectName(u"personnelDialog"_s);
    setMinimumWidth(360);
    setMaximumWidth(400);
    const QColor accent = AppTheme::catalogueColor(u"personnel");
    setAccent(accent);
    // A new agent takes its starting values from a default PersonnelHK, so both cases fill the
    // fields through the same code.
    const PersonnelHK a = _agent.value_or(PersonnelHK{});

    auto *noms = new QHBoxLayout;
    _prenom = new TextField(u"Prénom *"_s, u"prenom"_s, a.prenom, this);
    _nom = new TextField(u"Nom *"_s, u"nom"_s, a.nom, this);
    for (TextField *champ : {_prenom, _nom}) {
        champ->setRequired();
        noms->addWidget(champ, 1);
    }
    body()->addLayout(noms);
    _telephone =
        new TextField(u"Téléphone (facultatif)"_s, u"telephone"_s, a.telephone.value_or(QString()), this);
    // Only dialable characters are hinted to the input method. The field still stores whatever
    // text is typed.
    _telephone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    body()->addWidget(_telephone);

    QList<ChampsCatalogue::Entree> entrees;
    for (const QString &code : PersonnelHK::specialites())
        entrees.append({code, PersonnelHK::specialiteLabel(code)});
    _specialite = ChampsCatalogue::liste(u"specialite"_s, u"Spécialité"_s, entrees, a.specialite,
                                         PersonnelHK::specialiteLabel(a.specialite), this);
    auto *ligne = new QHBoxLayout;
    ligne->addWidget(FormRows::captioned(u"Spécialité"_s, _specialite, this));
    body()->addLayout(ligne);

    // A new agent starts active. An edited one keeps the state it was stored with.
    _actif = new Interrupteur(u"Actif (disponible pour les tâches)"_s, u"Inactif"_s, _agent ? a.actif : true,
                              this);
    _actif->setObjectName(u"actif"_s);
    _actif->setCouleur(accent);
    body()->addWidget(_actif);
    connect(this, &FormDialog::submitted, this, &PersonnelDialog::_sauvegarder);
}

PersonnelHK PersonnelDialog::agentSaisi() const
{
    // A telephone that is blank once trimmed becomes no telephone at all, not an empty string.
    const QString telephone = _telephone->text().trimmed();
    return PersonnelHK{
        .id = _agent ? _agent->id : 0,
        .nom = _nom->text().trimmed(),
        .prenom = _prenom->text().trimmed(),
        .telephone = telephone.isEmpty() ? std::nullopt : std::optional(telephone),
        .actif = _actif->isChecked(),
        .specialite = ChampsCatalogue::code(_specialite, _agent ? _agent->specialite : u"nettoyage"_s),
    };
}

void PersonnelDialog::_sauvegarder()
{
    // The dialog closes only when the task of onSave answers true. Otherwise it stays open with
    // the failure shown, and what was typed is kept for another try.
    submit(_onSave(agentSaisi()), [this](bool enregistre) {
        if (enregistre)
            accept();
        else
            showFailure(u"Erreur lors de la sauvegarde"_s);
    });
}
