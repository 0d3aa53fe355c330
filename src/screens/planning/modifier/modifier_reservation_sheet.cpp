// Changes a room reservation chosen on the chart: its dates (the amount follows the room's tariff, and
// stays the reservation's own when the room's tariff is unknown), its number of persons, its source and
// notes.
#include "screens/planning/modifier/modifier_reservation_sheet.h"

#include "base/json_body.h"
#include "documents/pdf_formats.h"
#include "screens/planning/modifier/date_heure_picker.h"
#include "services/reservations_service.h"
#include "widgets/app_theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace {
constexpr std::array<QStringView, 5> codesSource = {u"direct", u"telephone", u"walk_in", u"booking",
                                                    u"expedia"};
}

ModifierReservationSheet::ModifierReservationSheet(Reservation reservation, Chambre chambre,
                                                   AuthService &auth, std::function<void()> onSaved,
                                                   QWidget *parent)
    : ModifierSheet(u"Modifier la réservation"_s,
                    reservation.clientNomComplet() + u" — Ch. "_s + reservation.chambreNumero,
                    reservation.nbPersonnes, std::move(onSaved), parent)
    , _reservation(std::move(reservation))
    , _chambre(std::move(chambre))
    , _auth(auth)
    , _dateArrivee(_reservation.dateArrivee)
    , _dateDepart(_reservation.dateDepart)
    , _source(_reservation.source)
    , _montant(_reservation.montantTotal)
{
    setObjectName(u"modifierReservationSheet"_s);

    auto *periode = new QWidget(this);
    auto *dates = new QHBoxLayout(periode);
    dates->setContentsMargins(0, 0, 0, 0);
    _arrivee = champChoix(u"Arrivée"_s, u"arrivee"_s);
    _depart = champChoix(u"Départ"_s, u"depart"_s);
    for (auto [champ, label] : {std::pair{_arrivee, u"Arrivée"_s}, std::pair{_depart, u"Départ"_s}}) {
        auto *bloc = new QVBoxLayout;
        auto *titre = new QLabel(label, periode);
        AppTheme::setTextStyle(titre, AppTheme::TextStyle::Caption);
        bloc->addWidget(titre);
        bloc->addWidget(champ);
        dates->addLayout(bloc);
    }
    connect(_arrivee, &QPushButton::clicked, this, [this] {
        DateHeurePicker::choisirDate(this, _dateArrivee.date(), [this](QDate d) { choisirArrivee(d); });
    });
    connect(_depart, &QPushButton::clicked, this, [this] {
        DateHeurePicker::choisirDate(this, _dateDepart.date(), [this](QDate d) { choisirDepart(d); });
    });
    ajouterSection(u"Période du séjour"_s, periode);
    _ligneMontant = new QLabel(this);
    _ligneMontant->setObjectName(u"ligneMontant"_s);
    AppTheme::setTextStyle(_ligneMontant, AppTheme::TextStyle::Strong);
    colonne()->addWidget(_ligneMontant);
    // A room served without a tariff is not a free room: moving the stay keeps what it costs.
    _avisTarif =
        new QLabel(u"Tarif de la chambre inconnu : le montant de la réservation est conservé."_s, this);
    _avisTarif->setObjectName(u"avisTarif"_s);
    _avisTarif->setWordWrap(true);
    AppTheme::setInk(_avisTarif, AppTheme::pending());
    _avisTarif->setVisible(tarifInconnu());
    colonne()->addWidget(_avisTarif);

    ajouterSection(u"Nombre de personnes"_s, stepperPersonnes());

    auto *chips = new QWidget(this);
    auto *ligne = new QHBoxLayout(chips);
    ligne->setContentsMargins(0, 0, 0, 0);
    _sources = new QButtonGroup(this);
    for (QStringView code : codesSource) {
        auto *chip = new QPushButton(code.toString(), chips);
        chip->setObjectName(u"source_"_s + code.toString());
        chip->setAccessibleName(u"Source "_s + code.toString());
        chip->setCheckable(true);
        AppTheme::setButtonKind(chip, AppTheme::ButtonKind::Outlined);
        _sources->addButton(chip);
        connect(chip, &QPushButton::clicked, this, [this, code] { setSource(code.toString()); });
        ligne->addWidget(chip);
    }
    ligne->addStretch();
    ajouterSection(u"Source"_s, chips);
    champNotes(u"Notes / Demandes spéciales (facultatif)"_s, QString());
    terminer();
    setSource(_source);
    _rafraichir();
}

int ModifierReservationSheet::nbNuits() const
{
    // Calendar nights, as the reservation records count them: 14:00 on the 10th to 11:00 on the 13th
    // is three nights, not the two whole 24-hour periods between the two moments.
    return int(_dateArrivee.date().daysTo(_dateDepart.date()));
}

void ModifierReservationSheet::choisirArrivee(QDate date)
{
    _dateArrivee = QDateTime(date, QTime(0, 0));
    // Compared by calendar date, like the nights: a departure on the new arrival day leaves no night.
    if (_dateDepart.date() <= date)
        _dateDepart = QDateTime(date.addDays(1), QTime(0, 0));
    _tarifer();
}

void ModifierReservationSheet::choisirDepart(QDate date)
{
    _dateDepart = QDateTime(date, QTime(0, 0));
    _tarifer();
}

void ModifierReservationSheet::_tarifer()
{
    _datesChangees = true;
    // Without the room's tariff there is nothing to price the nights with: the reservation's amount
    // stays, never a total of 0.
    _montant = _chambre.tarifBase ? *_chambre.tarifBase * nbNuits() : _reservation.montantTotal;
    _rafraichir();
}

void ModifierReservationSheet::setSource(const QString &source)
{
    _source = source;
    // A source outside the five keeps no chip selected.
    _sources->setExclusive(false);
    for (QAbstractButton *chip : _sources->buttons())
        chip->setChecked(chip->text() == source);
    _sources->setExclusive(true);
}

void ModifierReservationSheet::_rafraichir()
{
    _arrivee->setText(_dateArrivee.toString(u"dd/MM/yyyy"_s));
    _depart->setText(_dateDepart.toString(u"dd/MM/yyyy"_s));
    const int nuits = nbNuits();
    _ligneMontant->setVisible(nuits > 0);
    // A tariff beyond counting (a server's 1e308) gives no figure rather than an undefined conversion.
    const std::optional<qlonglong> montant = Pdf::entierArrondi(_montant);
    const QString libelle = _datesChangees && tarifInconnu() ? u" nuit(s) · Montant conservé : "_s
                                                             : u" nuit(s) · Montant calculé : "_s;
    _ligneMontant->setText(QString::number(nuits) + libelle +
                           (montant ? QString::number(*montant) + u" FCFA"_s : u"—"_s));
}

void ModifierReservationSheet::sauvegarder()
{
    if (nbNuits() <= 0) {
        refuser(u"La date de départ doit être après l'arrivée"_s);
        return;
    }
    JsonBody changements;
    changements.add(u"date_arrivee", JsonBody::date(_dateArrivee.date()))
        .add(u"date_depart", JsonBody::date(_dateDepart.date()))
        .add(u"nb_personnes", nbPersonnes())
        .add(u"source", _source)
        .add(u"montant_total", _montant);
    if (!notes().isEmpty())
        changements.add(u"notes", notes());
    envoyer(ReservationsService(_auth).modifierReservation(_reservation.id, std::move(changements)));
}
