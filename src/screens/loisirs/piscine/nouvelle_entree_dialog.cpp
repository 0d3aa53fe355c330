// A visitor's entry to the pool.
#include "screens/loisirs/piscine/nouvelle_entree_dialog.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "screens/loisirs/choix_chambre.h"
#include "services/loisirst_service.h"
#include "widgets/app_theme.h"
#include "widgets/choice_button.h"
#include "widgets/filter_chips.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {
// The two states of the origin tiles. An entry's kind of visitor is kept apart from these: a
// resident entry is stored as "resident", not as "interne".
const QString origineResident = u"interne"_s;
const QString origineExterne = u"externe"_s;
} // namespace

// The tiles and the room picker are built in the member list. The outside side (kind chips, name,
// tariff line) is built in the body by _creerExterne, before the first setOrigine.
NouvelleEntreeDialog::NouvelleEntreeDialog(TarifPiscine tarifs,
                                           std::function<QCoro::Task<QList<ChambreOccupee>>()> chambres,
                                           std::function<QList<AccesPiscine>()> montrees,
                                           Enregistrer enregistrer, Enregistrer verifier, QWidget *parent)
    : FormDialog(u"Nouvelle entrée piscine"_s, MaterialIcons::check, u"Enregistrer"_s, parent)
    , _tarifs(tarifs)
    , _montrees(std::move(montrees))
    , _enregistrer(std::move(enregistrer))
    , _verifier(std::move(verifier))
    , _resident(new ChoiceButton(MaterialIcons::hotel, u"Résident"_s, AppTheme::current().primary,
                                 ChoiceButton::Shape::Tile, this))
    , _externe(new ChoiceButton(MaterialIcons::person, u"Externe"_s, AppTheme::outsider(),
                                ChoiceButton::Shape::Tile, this))
    , _chambre(new ChoixChambre(std::move(chambres), u"Sélectionner une chambre"_s,
                                u"Aucune chambre occupée actuellement"_s, this))
{
    setObjectName(u"nouvelleEntreeDialog"_s);
    setMinimumWidth(380);
    setAccent(AppTheme::pool());

    // Grouping the two tiles makes them exclusive, so only one origin shows as checked.
    auto *origines = new QButtonGroup(this);
    for (ChoiceButton *tuile : {_resident, _externe}) {
        tuile->setMutedWhenOff(true);
        origines->addButton(tuile);
    }
    _resident->setObjectName(u"origine_interne"_s);
    _externe->setObjectName(u"origine_externe"_s);
    // Only a click sets the origin. Checking a tile from code goes through setOrigine, which emits
    // no clicked.
    connect(_resident, &QAbstractButton::clicked, this, [this] { setOrigine(origineResident); });
    connect(_externe, &QAbstractButton::clicked, this, [this] {
        setOrigine(origineExterne);
        _nom->lineEdit()->setFocus();
    });
    auto *ligneOrigines = new QHBoxLayout;
    ligneOrigines->addWidget(_resident);
    ligneOrigines->addWidget(_externe);
    body()->addLayout(ligneOrigines);

    // A room chosen or cleared re-checks whether the entry can be sent.
    connect(_chambre, &ChoixChambre::change, this, &NouvelleEntreeDialog::_maj);
    body()->addWidget(_chambre);
    body()->addWidget(_creerExterne());

    connect(this, &FormDialog::submitted, this, &NouvelleEntreeDialog::_valider);
    // This must stay after _creerExterne: setOrigine hides _coteExterne, and _maj writes _tarif
    // and reads _nom, none of which exist before it.
    setOrigine(origineResident);
}

QWidget *NouvelleEntreeDialog::_creerExterne()
{
    auto *cote = new QWidget(this);
    _coteExterne = cote;
    auto *colonne = new QVBoxLayout(cote);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(10);
    _types = new FilterChips({{origineExterne, u"Externe"_s, AppTheme::outsider()},
                              {u"groupe"_s, u"Groupe"_s, AppTheme::positive()}},
                             cote);
    _types->setObjectName(u"typeVisiteur"_s);
    connect(_types, &FilterChips::chosen, this, &NouvelleEntreeDialog::setTypeVisiteur);
    _nom = new TextField(u"Nom du client *"_s, u"nomClient"_s, QString(), cote);
    connect(_nom->lineEdit(), &QLineEdit::textChanged, this, &NouvelleEntreeDialog::_maj);
    _tarif = new QLabel(cote);
    auto *ligneTarif = new QHBoxLayout;
    ligneTarif->addWidget(new IconLabel(MaterialIcons::payments, &AppTheme::mutedText, 18, cote));
    ligneTarif->addWidget(_tarif, 1);
    _tarif->setObjectName(u"tarif"_s);
    colonne->addWidget(_types);
    colonne->addWidget(_nom);
    colonne->addLayout(ligneTarif);
    return cote;
}

// For example, "groupe" gives tarifGroupe. "externe", an empty string or any unknown kind all fall
// through to tarifExterne.
double NouvelleEntreeDialog::tarif(const TarifPiscine &tarifs, const QString &type)
{
    if (type == u"resident")
        return tarifs.tarifResident;
    if (type == u"groupe")
        return tarifs.tarifGroupe;
    return tarifs.tarifExterne;
}

// Switching the origin keeps the room, the name and the kind chosen on the other side.
void NouvelleEntreeDialog::setOrigine(const QString &origine)
{
    _origine = origine;
    _resident->setChecked(origine == origineResident);
    _externe->setChecked(origine != origineResident);
    // Only the chosen side is visible. The other keeps its values, so switching back finds them
    // unchanged.
    _chambre->setVisible(origine == origineResident);
    _coteExterne->setVisible(origine != origineResident);
    _maj();
}

void NouvelleEntreeDialog::setTypeVisiteur(const QString &type)
{
    _typeVisiteur = type;
    _types->setCurrent(type);
    _maj();
}

bool NouvelleEntreeDialog::_peutValider() const
{
    // A resident needs a picked room. An outside visitor needs a name that is not blank after
    // trimming; "  " is refused.
    if (_origine == origineResident)
        return _chambre->chambre().has_value();
    return !_nom->text().trimmed().isEmpty();
}

void NouvelleEntreeDialog::_maj()
{
    // The label shows the tariff of the outside kind even while the resident side is chosen. It
    // sits inside _coteExterne, so it is hidden then.
    _tarif->setText(u"Tarif : %1 / journée"_s.arg(Formatters::montant(tarif(_tarifs, _typeVisiteur))));
    setSubmitAllowed(_peutValider());
}

AccesPiscine NouvelleEntreeDialog::_entree() const
{
    // The milliseconds of now serve as the entry's own id until the server's id is known. The
    // entry time is the same instant.
    const QDateTime maintenant = Clock::now();
    AccesPiscine acces{
        .id = maintenant.toMSecsSinceEpoch(), .heureEntree = maintenant, .statut = u"present"_s};
    if (_origine == origineResident) {
        const ChambreOccupee c = *_chambre->chambre();
        acces.clientNom = c.nomComplet();
        acces.chambreNumero = c.chambreNumero;
        acces.reservationId = c.reservationId;
        acces.typeClient = u"resident"_s;
    } else {
        acces.clientNom = _nom->text().trimmed();
        acces.typeClient = _typeVisiteur;
    }
    // The price is taken from the stored kind, so a resident entry is priced at tarifResident
    // whatever chip was last chosen.
    acces.tarif = tarif(_tarifs, acces.typeClient);
    return acces;
}

void NouvelleEntreeDialog::_valider()
{
    if (!_peutValider())
        return;
    // While the last entry's outcome is unknown the choices are locked: "Vérifier" looks for that one, on
    // the entries shown when it was sent; a new press is planned on the entries shown now.
    if (!isToVerify())
        _envoyee = Envoi{_entree(), _montrees()};
    // The entry and list are copied out of _envoyee, so the lambdas below hold their own copies
    // and do not read the optional.
    const AccesPiscine acces = _envoyee->acces;
    const QList<AccesPiscine> montrees = _envoyee->montrees;
    // The first lambda sends the entry, and the second only looks for it after an unknown reply.
    // Both get the same entry and shown list. The third handles either outcome.
    submitOnce<LoisirstService::Enregistrement>(
        [this, acces, montrees] { return _enregistrer(acces, montrees); },
        [this, acces, montrees] { return _verifier(acces, montrees); },
        [this, acces](LoisirstService::Enregistrement fait) {
            if (!fait.issue.done()) {
                // A refusal or failure leaves the dialog open, and nothing is emitted.
                showNotDone(fait.issue);
                return;
            }
            AccesPiscine gardee = acces;
            // Without a server id the local millisecond id stays, and idServeur goes out false, so
            // the screen will not offer to settle it.
            gardee.id = fait.id ? *fait.id : acces.id;
            // The name the server returned replaces the typed one when present.
            gardee.clientNom = fait.clientNom.value_or(gardee.clientNom);
            accept();
            Q_EMIT enregistree(gardee, fait.id.has_value());
        });
}
