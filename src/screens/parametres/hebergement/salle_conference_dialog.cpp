// Creates a conference room or edits one.
#include "screens/parametres/hebergement/salle_conference_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/champs_catalogue.h"
#include "widgets/compteur.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// Pairs each equipment code, as stored in SalleConference::equipements, with its button label. The
// order sets each button's place in a grid of four per row (i / 4, i % 4), so the eight entries
// fill two rows.
constexpr std::array<std::pair<QStringView, QStringView>, 8> equipementsTable{{
    {u"projecteur", u"Vidéoprojecteur"},
    {u"ecran", u"Écran projection"},
    {u"audio", u"Système audio"},
    {u"visio", u"Visioconférence"},
    {u"tableau", u"Tableau blanc"},
    {u"clim", u"Climatisation"},
    {u"wifi", u"WiFi haut débit"},
    {u"podium", u"Podium / Scène"},
}};
} // namespace

// With a room the dialog edits it, and the title and button text say so. With nothing it creates a
// new room.
SalleConferenceDialog::SalleConferenceDialog(std::optional<SalleConference> salle, OnSave onSave,
                                             QWidget *parent)
    : FormDialog(salle ? u"Modifier la salle"_s : u"Nouvelle salle de conférence"_s, MaterialIcons::check,
                 salle ? u"Enregistrer"_s : u"Créer la salle"_s, parent)
    , _salle(std::move(salle))
    , _onSave(std::move(onSave))
{
    setObjectName(u"salleConferenceDialog"_s);
    setMaximumWidth(500);
    setAccent(AppTheme::teal());
    // In creation s holds a default SalleConference, so every field below can read s in both
    // modes.
    const SalleConference s = _salle.value_or(SalleConference{});
    const bool edition = _salle.has_value();
    // The working list starts from the stored equipment. The buttons then change it through
    // basculerEquipement, and salleSaisie copies it.
    _equipements = s.equipements;

    auto *ligne1 = new QHBoxLayout;
    _nom = new TextField(u"Nom de la salle *"_s, u"nom"_s, s.nom, this);
    _code = new TextField(u"Code *"_s, u"code"_s, s.code, this);
    for (TextField *requisChamp : {_nom, _code})
        requisChamp->setRequired();
    // The hint only asks for capitals. salleSaisie uppercases the code anyway, so the stored code
    // is uppercase whatever was typed.
    _code->lineEdit()->setInputMethodHints(Qt::ImhUppercaseOnly);
    ligne1->addWidget(_nom, 3);
    ligne1->addWidget(_code, 2);
    body()->addLayout(ligne1);

    auto *ligne2 = new QHBoxLayout;
    // In creation the floor starts at 0 and capacity at 20, not at the model's defaults. The floor
    // spans 0 to 10 and capacity 1 to 500.
    _etage = new Compteur(u"Étage"_s, QString(), edition ? s.etage : 0, 0, 10, this);
    _etage->setObjectName(u"etage"_s);
    _etage->setGriserAuxBornes(true);
    _capacite = new Compteur(u"Capacité (pers.)"_s, QString(), edition ? s.capacite : 20, 1, 500, this);
    _capacite->setObjectName(u"capacite"_s);
    _capacite->setGriserAuxBornes(true);
    // The first lambda maps a value to a lower one and the second to a higher one. 20 gives 15 and
    // 8 gives 3, while any value of 5 or less gives 1. Going up is v + 5 capped at 500, so 498
    // gives 500.
    _capacite->setPas([](int v) { return v <= 5 ? 1 : v - 5; }, [](int v) { return std::min(500, v + 5); });
    ligne2->addWidget(_etage);
    ligne2->addWidget(_capacite);
    // The area is optional and sits on the same row as the two counters.
    _superficie = ChampsCatalogue::entier(u"Superficie (m²)"_s, u"superficie"_s, s.superficie, this, ligne2);
    body()->addLayout(ligne2);

    auto *ligne3 = new QHBoxLayout;
    // In creation the tariffs start empty rather than at the model's default, so the required
    // checks below force an entry. In edit mode the stored tariffs show.
    const auto tarif = [&](double v) { return edition ? std::optional(v) : std::nullopt; };
    _heure =
        ChampsCatalogue::entier(u"Tarif / heure *"_s, u"tarifHeure"_s, tarif(s.tarifHeure), this, ligne3);
    _demi = ChampsCatalogue::entier(u"Demi-journée *"_s, u"tarifDemiJournee"_s, tarif(s.tarifDemiJournee),
                                    this, ligne3);
    _journee =
        ChampsCatalogue::entier(u"Journée *"_s, u"tarifJournee"_s, tarif(s.tarifJournee), this, ligne3);
    body()->addLayout(ligne3);

    _statut = new QComboBox(this);
    _statut->setObjectName(u"statut"_s);
    _statut->setAccessibleName(u"Statut"_s);
    for (const auto &st : SalleConference::statuts)
        _statut->addItem(st.label.toString(), st.code.toString());
    // A stored status outside the list shows as itself and goes back unchanged unless another is chosen.
    if (_statut->findData(s.statut) < 0)
        _statut->insertItem(0, s.statut, s.statut);
    // After the insert above, findData always finds s.statut, either as a listed code or as the
    // added item.
    _statut->setCurrentIndex(_statut->findData(s.statut));
    auto *ligneStatut = new QHBoxLayout;
    body()->addLayout(ligneStatut);
    ligneStatut->addWidget(FormRows::captioned(u"Statut"_s, _statut, this));

    auto *legende = new QLabel(u"Équipements disponibles"_s, this);
    AppTheme::setTextStyle(legende, AppTheme::TextStyle::Caption);
    body()->addWidget(legende);
    auto *grille = new QGridLayout;
    int i = 0;
    for (const auto &[code, label] : equipementsTable) {
        auto *puce = new QPushButton(label.toString(), this);
        puce->setObjectName(u"equipement_"_s + code.toString());
        puce->setAccessibleName(label.toString());
        // The initial state is set before the toggled connection is made, so it never calls
        // basculerEquipement.
        ChampsCatalogue::cochable(puce, _equipements.contains(code.toString()));
        AppTheme::setAccent(puce, AppTheme::teal());
        const QString c = code.toString();
        // The code is captured by value, so each button keeps its own code after the loop variable
        // goes away.
        connect(puce, &QPushButton::toggled, this, [this, c](bool coche) { basculerEquipement(c, coche); });
        grille->addWidget(puce, i / 4, i % 4);
        _puces.append(puce);
        ++i;
    }
    body()->addLayout(grille);

    _description = ChampsCatalogue::description(u"Description / notes (facultatif)"_s, s.description, this);
    body()->addWidget(_description);
    // The three tariffs must be filled. The area only has to be acceptable, so it may stay empty.
    for (MoneyField *f : {_heure, _demi, _journee})
        addCheck([f] { return ChampsCatalogue::requis(f); });
    addCheck([this] { return _superficie->isAcceptable(); });
    // The save starts only from submitted, that is once the added checks have passed.
    connect(this, &FormDialog::submitted, this, &SalleConferenceDialog::_sauvegarder);
}

// Removing before appending keeps each code at most once. Unticking drops every copy, and ticking
// moves the code to the end: ["wifi","clim"] with "projecteur" ticked gives
// ["wifi","clim","projecteur"].
void SalleConferenceDialog::basculerEquipement(const QString &code, bool coche)
{
    _equipements.removeAll(code);
    if (coche)
        _equipements.append(code);
}

SalleConference SalleConferenceDialog::salleSaisie() const
{
    // Starting from the stored room keeps any field the form does not show.
    SalleConference s = _salle.value_or(SalleConference{});
    // A new room goes out with id 0.
    s.id = _salle ? _salle->id : 0;
    s.nom = _nom->text().trimmed();
    s.code = _code->text().trimmed().toUpper();
    s.capacite = _capacite->valeur();
    // Gives the stored value of one tariff, chosen by member pointer, to hand to entierSaisi with
    // its field. In creation it gives nothing.
    const auto stocke = [this](double SalleConference::*tarif) {
        return _salle ? std::optional((*_salle).*tarif) : std::nullopt;
    };
    s.superficie = ChampsCatalogue::entierSaisi(_superficie, _salle ? _salle->superficie : std::nullopt);
    s.equipements = _equipements;
    // A tariff that entierSaisi returns as nothing is saved as 0.
    s.tarifHeure = ChampsCatalogue::entierSaisi(_heure, stocke(&SalleConference::tarifHeure)).value_or(0.0);
    s.tarifDemiJournee =
        ChampsCatalogue::entierSaisi(_demi, stocke(&SalleConference::tarifDemiJournee)).value_or(0.0);
    s.tarifJournee =
        ChampsCatalogue::entierSaisi(_journee, stocke(&SalleConference::tarifJournee)).value_or(0.0);
    s.statut = _statut->currentData().toString();
    s.etage = _etage->valeur();
    s.description = _description->toPlainText().trimmed();
    return s;
}

void SalleConferenceDialog::_sauvegarder()
{
    // submit runs the save task. On true the dialog closes; on false it stays open with the
    // failure message, so the entries are kept for a retry.
    submit(_onSave(salleSaisie()), [this](bool enregistre) {
        if (enregistre)
            accept();
        else
            showFailure(u"Échec de la sauvegarde. Vérifiez votre connexion."_s);
    });
}
