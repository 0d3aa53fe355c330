// Creates a room type or edits one.
#include "screens/parametres/hebergement/type_chambre_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/champs_catalogue.h"
#include "widgets/compteur.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {
// The one failure message, shown whenever a save returns false.
const QString echec = u"Échec de la sauvegarde. Vérifiez votre connexion."_s;
} // namespace

// With a type the dialog edits it, and the title and button say so. With nothing it creates one.
TypeChambreDialog::TypeChambreDialog(std::optional<TypeChambre> type, OnSave onSave, QWidget *parent)
    : FormDialog(type ? u"Modifier le type"_s : u"Nouveau type de chambre"_s, MaterialIcons::check,
                 type ? u"Enregistrer"_s : u"Créer"_s, parent)
    , _type(std::move(type))
    , _onSave(std::move(onSave))
{
    setObjectName(u"typeChambreDialog"_s);
    setMaximumWidth(460);
    setAccent(AppTheme::roomTypeColor(u"standard"));
    QWidget *ici = this;
    // A copy of the optional type. Each field below takes the stored value from it, or an empty
    // default in creation.
    const auto t = _type;
    auto *identite = new QHBoxLayout;
    _nom = new TextField(u"Nom du type *"_s, u"nom"_s, t ? t->nom : QString(), ici);
    _code = new TextField(u"Code *"_s, u"code"_s, t ? t->code : QString(), ici);
    for (TextField *requisChamp : {_nom, _code})
        requisChamp->setRequired();
    identite->addWidget(_nom, 3);
    identite->addWidget(_code, 2);
    body()->addLayout(identite);

    // Capacity starts at 2 in creation and spans 1 to 20.
    _capacite = new Compteur(u"Capacité max :"_s, u" pers."_s, t ? t->capacite : 2, 1, 20, ici);
    _capacite->setObjectName(u"capacite"_s);
    body()->addWidget(_capacite);

    auto *legende = new QLabel(u"Tarifs par nuit (FCFA)"_s, ici);
    AppTheme::setTextStyle(legende, AppTheme::TextStyle::Caption);
    body()->addWidget(legende);
    auto *tarifs = new QHBoxLayout;
    // In creation the tariffs start empty, so the required checks added below force all three to
    // be entered.
    _base = ChampsCatalogue::entier(u"Base *"_s, u"tarifBase"_s,
                                    t ? std::optional(t->tarifBase) : std::nullopt, ici, tarifs);
    _weekend = ChampsCatalogue::entier(u"Week-end *"_s, u"tarifWeekend"_s,
                                       t ? std::optional(t->tarifWeekend) : std::nullopt, ici, tarifs);
    _haute = ChampsCatalogue::entier(u"Haute saison *"_s, u"tarifHauteSaison"_s,
                                     t ? std::optional(t->tarifHauteSaison) : std::nullopt, ici, tarifs);
    body()->addLayout(tarifs);
    _description =
        ChampsCatalogue::description(u"Description (facultatif)"_s, t ? t->description : QString(), ici);
    body()->addWidget(_description);

    // Only the three tariffs get added checks. The name and code rely on setRequired.
    for (MoneyField *f : {_base, _weekend, _haute})
        addCheck([f] { return ChampsCatalogue::requis(f); });
    connect(this, &FormDialog::submitted, this, &TypeChambreDialog::_sauvegarder);
}

TypeChambre TypeChambreDialog::typeSaisi() const
{
    // Starts from a fresh TypeChambre, so only what the form holds is sent, with the stored id in
    // edit mode and 0 in creation.
    TypeChambre type;
    type.id = _type ? _type->id : 0;
    // The code is lowercased before it is saved. Colours are looked up by this code elsewhere, for
    // example "standard".
    type.code = _code->text().trimmed().toLower();
    type.nom = _nom->text().trimmed();
    type.capacite = _capacite->valeur();
    const auto stocke = [this](double TypeChambre::*tarif) {
        return _type ? std::optional((*_type).*tarif) : std::nullopt;
    };
    // The stored tariff is handed to entierSaisi with its field, and a missing result is saved as
    // 0.
    type.tarifBase = ChampsCatalogue::entierSaisi(_base, stocke(&TypeChambre::tarifBase)).value_or(0.0);
    type.tarifWeekend =
        ChampsCatalogue::entierSaisi(_weekend, stocke(&TypeChambre::tarifWeekend)).value_or(0.0);
    type.tarifHauteSaison =
        ChampsCatalogue::entierSaisi(_haute, stocke(&TypeChambre::tarifHauteSaison)).value_or(0.0);
    type.description = _description->toPlainText().trimmed();
    return type;
}

void TypeChambreDialog::_sauvegarder()
{
    // On true the dialog closes. On false the shared message shows and the dialog stays open with
    // its entries.
    submit(_onSave(typeSaisi()), [this](bool enregistre) {
        if (enregistre)
            accept();
        else
            showFailure(echec);
    });
}
