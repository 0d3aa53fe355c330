// A reservation's account: the charge lines posted to it and the payments received against it.
#include "models/folio.h"

#include "base/json_fields.h"

#include <algorithm>
#include <numeric>
#include <utility>

using namespace Qt::StringLiterals;

using namespace JsonFields;
using L1 = QLatin1StringView;

FolioLigne FolioLigne::fromJson(const QJsonObject &row)
{
    // A missing or non-whole id raises RecordError. quantite falls back to 1 when it is absent or
    // not whole. montant is taken as sent, not recomputed from quantite and prixUnitaire.
    FolioLigne ligne{
        .id = strictWhole(row, L1("id")),
        .type = text(row, L1("type"), u"divers"_s),
        .description = text(row, L1("description")),
        .quantite = whole(row, L1("quantite"), 1),
        .prixUnitaire = decimal(row, L1("prix_unitaire")),
        .montant = decimal(row, L1("montant")),
        .tauxTva = decimal(row, L1("taux_tva")),
        .sourceRef = textFormOrNothing(row, L1("source_ref")),
    };
    // created_at is read only for its check: a value that is not text raises RecordError, and the
    // result is not kept.
    textOrNothing(row, L1("created_at"));
    return ligne;
}

QString FolioLigne::typeLabel() const
{
    static const std::pair<L1, const char *> labels[] = {
        {L1("nuitee"), "Nuitée"},
        {L1("restaurant"), "Restaurant"},
        {L1("bar"), "Bar"},
        {L1("room_service"), "Room Service"},
        {L1("blanchisserie"), "Blanchisserie"},
        {L1("loisirs"), "Loisirs / Piscine"},
        {L1("salle_conference"), "Salle conférence"},
    };
    // Codes are compared exactly. Any other code, "divers" included, falls through to "Divers".
    for (const auto &[code, label] : labels)
        if (type == code)
            return QString::fromUtf8(label);
    return u"Divers"_s;
}

Paiement Paiement::fromJson(const QJsonObject &row)
{
    // mode falls back to "especes", and reference is nothing when absent or null.
    Paiement paiement{
        .id = strictWhole(row, L1("id")),
        .mode = text(row, L1("mode"), u"especes"_s),
        .montant = decimal(row, L1("montant")),
        .reference = textOrNothing(row, L1("reference")),
    };
    textOrNothing(row, L1("created_at"));
    return paiement;
}

Folio Folio::fromJson(const QJsonObject &row)
{
    // Unlike its lines, the folio's id is read leniently with 0 as fallback. Name parts are read
    // in text form, so numbers become text. A missing or unreadable arrival or departure date
    // becomes the current time.
    Folio folio{
        .id = whole(row, L1("id"), 0),
        .chambreNumero = text(row, L1("chambre_numero")),
        .chambreType = text(row, L1("chambre_type")),
        .client = (textForm(row, L1("client_nom")) + u' ' + textForm(row, L1("client_prenom"))).trimmed(),
        .dateArrivee = dateOrNow(row, L1("date_arrivee")),
        .dateDepart = dateOrNow(row, L1("date_depart")),
        .lignes = records<FolioLigne>(row, L1("lignes")),
        .paiements = records<Paiement>(row, L1("paiements")),
        .statut = textOrNothing(row, L1("statut")).value_or(QString()),
    };
    return folio;
}

bool Paiement::estCaution() const
{
    // Surrounding blanks and letter case are ignored, so " caution " counts. A payment without a
    // reference never counts.
    return reference && reference->trimmed().compare(u"Caution"_s, Qt::CaseInsensitive) == 0;
}

bool Folio::tientCaution() const
{
    // A single deposit payment among any number is enough.
    return std::any_of(paiements.cbegin(), paiements.cend(),
                       [](const Paiement &p) { return p.estCaution(); });
}

double Folio::totalCharges() const
{
    // This sums the stored montant of each line; with no lines it gives 0.
    return std::accumulate(lignes.cbegin(), lignes.cend(), 0.0,
                           [](double total, const FolioLigne &l) { return total + l.montant; });
}

double Folio::totalPaye() const
{
    return std::accumulate(paiements.cbegin(), paiements.cend(), 0.0,
                           [](double total, const Paiement &p) { return total + p.montant; });
}

double Folio::solde() const
{
    // For example, charges of 45000 and payments of 50000 give -5000.
    return totalCharges() - totalPaye();
}

int Folio::nbNuits() const
{
    // For example, arriving at 23:00 and leaving at 08:00 the next day gives 1. A departure date
    // before the arrival date gives a negative count.
    return int(dateArrivee.date().daysTo(dateDepart.date()));
}
