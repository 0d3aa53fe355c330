// A room reservation, with its status label and colour and its number of nights.
#include "models/reservation.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "base/json_body.h"
#include "base/json_fields.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

using namespace JsonFields;
using L1 = QLatin1StringView;

namespace {
// The label is a UTF-8 char pointer because labels such as "Confirmée" are not Latin-1-only in
// source. statutLabel decodes it with fromUtf8.
struct Statut
{
    L1 code;
    const char *label; // UTF-8
    QRgb couleur;
};

// The colours carry no alpha byte. QColor::fromRgb ignores alpha and makes them opaque.
constexpr Statut statuts[] = {
    {L1("en_attente"), "En attente", 0xF39C12}, {L1("confirmee"), "Confirmée", 0x2E86AB},
    {L1("checked_in"), "Check-in", 0x27AE60},   {L1("checked_out"), "Check-out", 0x95A5A6},
    {L1("annulee"), "Annulée", 0xE74C3C},       {L1("no_show"), "No-show", 0x7F8C8D},
};

// This returns nullptr for an unknown code, and each caller picks its own fallback: the raw code
// for the label, the first row for the colour.
const Statut *statutDe(const QString &code)
{
    for (const Statut &s : statuts)
        if (code == s.code)
            return &s;
    return nullptr;
}

// A row without departure is taken as one year long from the moment it is read.
constexpr qint64 departParDefautSecondes = 365LL * 24 * 3600;
} // namespace

Reservation Reservation::fromJson(const QJsonObject &row)
{
    // The departure is read first, so a row without one can be given "now plus one year". nbNuits
    // of such a record then counts nights to that moment.
    const auto depart = strictDateOrNothing(row, L1("date_depart"));
    // A room id that is absent becomes 0, the "no room yet" value of the field.
    Reservation r{
        .id = strictWhole(row, L1("id")),
        .chambreId = strictWholeOr(row, L1("chambre_id"), 0),
        .chambreNumero = text(row, L1("chambre_numero")),
        .clientId = wholeOrNothing(row, L1("client_id")),
        .clientNom = text(row, L1("client_nom")),
        .clientPrenom = text(row, L1("client_prenom")),
        .dateArrivee = strictDate(row, L1("date_arrivee")),
        .dateDepart = depart ? *depart : Clock::now().addSecs(departParDefautSecondes),
        .nbPersonnes = whole(row, L1("nb_personnes"), 1),
        .statut = text(row, L1("statut"), u"en_attente"_s),
        .source = text(row, L1("source"), u"direct"_s),
        .montantTotal = decimal(row, L1("montant_total")),
        .cautionMontant = decimal(row, L1("caution_montant")),
        .cautionMode = textForm(row, L1("caution_mode")),
    };
    // Not kept, but a row whose hotel id or notes are malformed is not a reservation.
    strictWhole(row, L1("hotel_id"));
    textOrNothing(row, L1("notes"));
    return r;
}

QString Reservation::clientNomComplet() const
{
    // The family name comes first. trimmed() drops the space when either part is empty.
    return (clientNom + u' ' + clientPrenom).trimmed();
}

int Reservation::nbNuits() const
{
    return int(dateArrivee.date().daysTo(dateDepart.date()));
}

QString Reservation::statutLabel() const
{
    const Statut *s = statutDe(statut);
    // An unknown code is shown as it stands, so "pending" displays "pending".
    return s ? QString::fromUtf8(s->label) : statut;
}

QColor Reservation::couleurStatut() const
{
    const Statut *s = statutDe(statut);
    // An unknown code takes the first row's colour, that of "en_attente".
    return QColor::fromRgb(s ? s->couleur : statuts[0].couleur);
}

int NouvelleReservation::nbNuits() const
{
    // Either date missing gives 0, not a count from an invalid date.
    if (!arrivee.isValid() || !depart.isValid())
        return 0;
    // A departure before the arrival gives a negative daysTo, which is raised to 0.
    return std::max(0, int(arrivee.daysTo(depart)));
}

double NouvelleReservation::montantEstime() const
{
    // For example, 3 nights at 25 000 give 75 000. Zero nights give 0.0 whatever the rate.
    return nbNuits() < 1 ? 0.0 : tarifNuit * nbNuits();
}

JsonBody NouvelleReservation::corps() const
{
    JsonBody corps;
    // An existing client is sent by id only; the typed identity fields are left out.
    if (clientId) {
        corps.add(u"client_id", *clientId);
    } else {
        // The family name is sent upper-cased and every field trimmed.
        corps.add(u"client_nom", nom.trimmed().toUpper())
            .add(u"client_prenom", prenom.trimmed())
            .add(u"client_tel", telephone.trimmed())
            .add(u"client_nationalite", nationalite.trimmed())
            .add(u"client_piece", piece.trimmed());
    }
    // A missing date is sent as an empty string. montant_total is the estimate, not a server
    // figure.
    corps.add(u"hotel_id", hotelId)
        .add(u"chambre_id", chambreId)
        .add(u"date_arrivee", arrivee.isValid() ? JsonBody::date(arrivee) : QString())
        .add(u"date_depart", depart.isValid() ? JsonBody::date(depart) : QString())
        .add(u"nb_personnes", nbPersonnes)
        .add(u"source", source)
        .add(u"montant_total", montantEstime())
        .add(u"notes", notes.trimmed());
    // Without a deposit, 0 is sent explicitly, not omitted.
    if (cautionMontant)
        corps.add(u"caution_montant", *cautionMontant);
    else
        corps.add(u"caution_montant", 0);
    corps.add(u"caution_mode", cautionMode);
    return corps;
}

QString NouvelleReservation::cleClient() const
{
    // A picked client is keyed on the register's names, not on the possibly edited fields.
    return clientId ? Formatters::clePersonne(nomFiche, prenomFiche) : Formatters::clePersonne(nom, prenom);
}

QString NouvelleReservation::nomClient() const
{
    const QString n = clientId ? nomFiche : nom;
    const QString p = clientId ? prenomFiche : prenom;
    // The family name goes through Formatters::nomFamille, and the first name is simplified, which
    // collapses inner runs of spaces.
    return (Formatters::nomFamille(n) + u' ' + p.simplified()).trimmed();
}

bool NouvelleReservation::correspondA(const Reservation &r) const
{
    // An incomplete booking matches no record.
    if (chambreId == 0 || !arrivee.isValid() || !depart.isValid())
        return false;
    // Only calendar dates are compared, not hours. The amount may differ by less than 0.5: an
    // estimate of 75 000 matches 75 000.4 but not 75 000.5.
    if (r.chambreId != chambreId || r.dateArrivee.date() != arrivee || r.dateDepart.date() != depart ||
        r.statut == u"annulee" || std::abs(r.montantTotal - montantEstime()) >= 0.5)
        return false;
    return duClient(r);
}

bool NouvelleReservation::duClient(const Reservation &r) const
{
    // The ids decide only when both sides have one. Otherwise, including a picked client against a
    // record without id, the name keys are compared.
    if (clientId && r.clientId)
        return r.clientId == clientId;
    return Formatters::clePersonne(r.clientNom, r.clientPrenom) == cleClient();
}
