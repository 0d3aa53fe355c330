// A visitor's entry to the pool.
#include "screens/loisirs/piscine/nouvelle_entree_dialog.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/choice_button.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {
const QString interne = u"interne"_s;
const QString externe = u"externe"_s;

// An orange notice with its icon.
QWidget *avis(const QString &texte, QWidget *parent)
{
    auto *cadre = new QWidget(parent);
    auto *ligne = new QHBoxLayout(cadre);
    ligne->setContentsMargins(0, 6, 0, 6);
    auto *icone = new QLabel(cadre);
    icone->setPixmap(MaterialIcons::pixmap(MaterialIcons::infoOutline, AppTheme::pending(), 20,
                                           parent->devicePixelRatioF()));
    auto *libelle = new QLabel(texte, cadre);
    libelle->setWordWrap(true);
    QPalette palette = libelle->palette();
    palette.setColor(QPalette::WindowText, AppTheme::pending());
    libelle->setPalette(palette);
    ligne->addWidget(icone, 0, Qt::AlignTop);
    ligne->addWidget(libelle, 1);
    return cadre;
}
} // namespace

NouvelleEntreeDialog::NouvelleEntreeDialog(TarifPiscine tarifs, QCoro::Task<QList<ChambreOccupee>> chambres,
                                           Enregistrer enregistrer, QWidget *parent)
    : FormDialog(u"Nouvelle entrée piscine"_s, MaterialIcons::check, u"Enregistrer"_s, parent)
    , _tarifs(tarifs)
    , _enregistrer(std::move(enregistrer))
    , _resident(new ChoiceButton(MaterialIcons::hotel, u"Résident"_s, AppTheme::current().primary,
                                 ChoiceButton::Shape::Tile, this))
    , _externe(new ChoiceButton(MaterialIcons::person, u"Externe"_s, AppTheme::outsider(),
                                ChoiceButton::Shape::Tile, this))
    , _cotes(new QStackedWidget(this))
{
    setObjectName(u"nouvelleEntreeDialog"_s);
    setMinimumWidth(380);
    setAccent(AppTheme::pool());

    auto *origines = new QButtonGroup(this);
    for (ChoiceButton *tuile : {_resident, _externe}) {
        tuile->setMutedWhenOff(true);
        origines->addButton(tuile);
    }
    _resident->setObjectName(u"origine_interne"_s);
    _externe->setObjectName(u"origine_externe"_s);
    connect(_resident, &QAbstractButton::clicked, this, [this] { setOrigine(interne); });
    connect(_externe, &QAbstractButton::clicked, this, [this] { setOrigine(externe); });
    auto *ligneOrigines = new QHBoxLayout;
    ligneOrigines->addWidget(_resident);
    ligneOrigines->addWidget(_externe);
    body()->addLayout(ligneOrigines);

    _cotes->addWidget(_creerResident());
    _cotes->addWidget(_creerExterne());
    body()->addWidget(_cotes);

    connect(this, &FormDialog::submitted, this, &NouvelleEntreeDialog::_valider);
    setOrigine(interne);

    // The occupied rooms, fetched once per opening; a list that comes after the dialog closed is dropped.
    Async::when(this, std::move(chambres), [this](QList<ChambreOccupee> liste) {
        _chambres = std::move(liste);
        _chargementChambres = false;
        for (const ChambreOccupee &c : std::as_const(_chambres))
            _choixChambre->addItem(u"Ch. %1 — %2"_s.arg(c.chambreNumero, c.nomComplet()));
        _choixChambre->setCurrentIndex(-1);
        _majResident();
        _maj();
    });
}

QWidget *NouvelleEntreeDialog::_creerResident()
{
    _etatsResident = new QStackedWidget(this);
    auto *chargement = new QProgressBar(_etatsResident);
    chargement->setRange(0, 0);
    chargement->setTextVisible(false);
    chargement->setAccessibleName(u"Chargement des chambres"_s);
    _etatsResident->addWidget(chargement);
    _etatsResident->addWidget(avis(u"Aucune chambre occupée actuellement"_s, _etatsResident));
    _choixChambre = new QComboBox(_etatsResident);
    _choixChambre->setObjectName(u"chambre"_s);
    _choixChambre->setAccessibleName(u"Chambre du résident"_s);
    _choixChambre->setPlaceholderText(u"Sélectionner une chambre"_s);
    connect(_choixChambre, &QComboBox::currentIndexChanged, this, &NouvelleEntreeDialog::_maj);
    _etatsResident->addWidget(_choixChambre);
    _etatsResident->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return _etatsResident;
}

QWidget *NouvelleEntreeDialog::_creerExterne()
{
    auto *cote = new QWidget(this);
    auto *colonne = new QVBoxLayout(cote);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(10);
    _types = new FilterChips(
        {{externe, u"Externe"_s, AppTheme::outsider()}, {u"groupe"_s, u"Groupe"_s, AppTheme::positive()}},
        cote);
    _types->setObjectName(u"typeVisiteur"_s);
    connect(_types, &FilterChips::chosen, this, &NouvelleEntreeDialog::setTypeVisiteur);
    _nom = new TextField(u"Nom du client *"_s, u"nomClient"_s, QString(), cote);
    connect(_nom->lineEdit(), &QLineEdit::textChanged, this, &NouvelleEntreeDialog::_maj);
    _tarif = new QLabel(cote);
    _tarif->setObjectName(u"tarif"_s);
    colonne->addWidget(_types);
    colonne->addWidget(_nom);
    colonne->addWidget(_tarif);
    return cote;
}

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
    _resident->setChecked(origine == interne);
    _externe->setChecked(origine != interne);
    _cotes->setCurrentIndex(origine == interne ? 0 : 1);
    _maj();
}

void NouvelleEntreeDialog::setTypeVisiteur(const QString &type)
{
    _typeVisiteur = type;
    _types->setCurrent(type);
    _maj();
}

void NouvelleEntreeDialog::_majResident()
{
    _etatsResident->setCurrentIndex(_chargementChambres ? 0 : _chambres.isEmpty() ? 1 : 2);
}

bool NouvelleEntreeDialog::_peutValider() const
{
    if (_origine == interne)
        return _choixChambre->currentIndex() >= 0 && _choixChambre->currentIndex() < _chambres.size();
    return !_nom->text().trimmed().isEmpty();
}

void NouvelleEntreeDialog::_maj()
{
    _majResident();
    _tarif->setText(u"Tarif : %1 / journée"_s.arg(Formatters::montant(tarif(_tarifs, _typeVisiteur))));
    setSubmitAllowed(_peutValider());
}

AccesPiscine NouvelleEntreeDialog::_entree() const
{
    const QDateTime maintenant = Clock::now();
    AccesPiscine acces{
        .id = maintenant.toMSecsSinceEpoch(), .heureEntree = maintenant, .statut = u"present"_s};
    if (_origine == interne) {
        const ChambreOccupee &c = _chambres.at(_choixChambre->currentIndex());
        acces.clientNom = c.nomComplet();
        acces.chambreNumero = c.chambreNumero;
        acces.reservationId = c.reservationId;
        acces.typeClient = u"resident"_s;
    } else {
        acces.clientNom = _nom->text().trimmed();
        acces.typeClient = _typeVisiteur;
    }
    acces.tarif = tarif(_tarifs, acces.typeClient);
    return acces;
}

void NouvelleEntreeDialog::_valider()
{
    if (!_peutValider())
        return;
    const AccesPiscine acces = _entree();
    submit(_enregistrer(acces), [this, acces](IssueEnregistrement issue) {
        if (!issue.enregistre()) {
            showFailure(issue.etat == IssueEnregistrement::Etat::Refuse ? u"Erreur : "_s + issue.message
                                                                        : issue.message);
            return;
        }
        AccesPiscine gardee = acces;
        if (issue.id)
            gardee.id = *issue.id;
        accept();
        Q_EMIT enregistree(gardee);
    });
}
