// A stay: the police record of a guest's occupation of a room, with the trip and the guest's identity.
#include "models/sejour.h"

#include "base/formatters.h"
#include "base/json_body.h"
#include "base/json_fields.h"

#include <QStringList>

#include <span>
#include <utility>

using namespace Qt::StringLiterals;

using namespace JsonFields;
using L1 = QLatin1StringView;

namespace {
using Labels = std::pair<L1, const char *>; // label in UTF-8

// The codes a form offers, in its order, each with its label.
constexpr Labels motifsVoyage[] = {{L1("affaires"), "Affaires"}, {L1("tourisme"), "Tourisme"},
                                   {L1("transit"), "Transit"},   {L1("seminaire"), "Séminaire"},
                                   {L1("famille"), "Famille"},   {L1("sante"), "Santé"},
                                   {L1("autre"), "Autre"}};
// The same shape as motifsVoyage. Both tables end with "autre", the value that fromJson and the
// members use by default.
constexpr Labels moyensTransport[] = {
    {L1("voiture"), "Voiture"}, {L1("bus"), "Bus"},       {L1("train"), "Train"}, {L1("avion"), "Avion"},
    {L1("moto"), "Moto"},       {L1("bateau"), "Bateau"}, {L1("autre"), "Autre"}};

// A linear, case-sensitive search of a code table. An unknown code is returned as its own label,
// so "croisiere" reads "croisiere".
QString labelIn(std::span<const Labels> table, const QString &code)
{
    for (const auto &[c, label] : table)
        if (code == c)
            return QString::fromUtf8(label);
    return code;
}

// Only the codes, in table order. motifs() and transports() build their cached lists with it.
QStringList codesOf(std::span<const Labels> table)
{
    QStringList codes;
    for (const auto &entry : table)
        codes.append(entry.first);
    return codes;
}
} // namespace

Sejour Sejour::fromJson(const QJsonObject &row)
{
    // motif_voyage and moyen_transport fall back to "autre", like the member defaults. date_sortie
    // stays absent rather than empty, which keeps a running stay apart from one that has ended.
    return {
        .id = strictWhole(row, L1("id")),
        .hotelId = strictWhole(row, L1("hotel_id")),
        .clientId = strictWhole(row, L1("client_id")),
        .reservationId = wholeOrNothing(row, L1("reservation_id")),
        .chambreNumero = text(row, L1("chambre_numero")),
        .origine = text(row, L1("origine")),
        .destination = text(row, L1("destination")),
        .motifVoyage = text(row, L1("motif_voyage"), u"autre"_s),
        .moyenTransport = text(row, L1("moyen_transport"), u"autre"_s),
        .plaqueImmatriculation = text(row, L1("plaque_immatriculation")),
        .dateEntree = text(row, L1("date_entree")),
        .dateSortie = textOrNothing(row, L1("date_sortie")),
        .notes = text(row, L1("notes")),
        .createdAt = dateOrNow(row, L1("created_at")),
        .clientNom = text(row, L1("client_nom")),
        .clientPrenom = text(row, L1("client_prenom")),
        .clientNationalite = text(row, L1("client_nationalite")),
        .clientTypePiece = text(row, L1("client_type_piece")),
        .clientNumeroPiece = text(row, L1("client_numero_piece")),
        .clientDateNaissance = text(row, L1("client_date_naissance")),
        .clientLieuNaissance = text(row, L1("client_lieu_naissance")),
        .clientProfession = text(row, L1("client_profession")),
        .clientTelephone = text(row, L1("client_telephone")),
        .contactPermanent = text(row, L1("contact_permanent")),
    };
}

JsonBody Sejour::toJson() const
{
    JsonBody body;
    // The id is sent only for a stay already saved. A stay with id 0 goes out without one.
    if (id > 0)
        body.add(u"id", id);
    body.add(u"client_id", clientId);
    // reservation_id is left out entirely when the stay has none.
    if (reservationId)
        body.add(u"reservation_id", *reservationId);
    body.add(u"chambre_numero", chambreNumero)
        .add(u"origine", origine)
        .add(u"destination", destination)
        .add(u"motif_voyage", motifVoyage)
        .add(u"moyen_transport", moyenTransport)
        .add(u"plaque_immatriculation", plaqueImmatriculation)
        .add(u"date_entree", dateEntree);
    // An empty departure is treated like a missing one: the key is omitted, so the body never
    // carries a blank departure date.
    if (dateSortie && !dateSortie->isEmpty())
        body.add(u"date_sortie", *dateSortie);
    // contactPermanent is always sent; when it is absent it goes as an empty QString.
    body.add(u"notes", notes).add(u"contact_permanent", contactPermanent.value_or(QString()));
    return body;
}

QString Sejour::clientNomComplet() const
{
    // Trimmed so that a missing first name leaves no trailing space: "SANOU" plus " " plus nothing
    // gives "SANOU".
    return (clientNom + u' ' + clientPrenom).trimmed();
}

QString WalkIn::cleClient() const
{
    return Formatters::clePersonne(nom, prenom);
}

QString WalkIn::nomClient() const
{
    // The first name is simplified, which collapses inner runs of spaces. The trim drops the
    // separator when either part is empty.
    return (Formatters::nomFamille(nom) + u' ' + prenom.simplified()).trimmed();
}

bool WalkIn::correspondA(const Sejour &s) const
{
    // Without a room number or a valid arrival day, no stay can match.
    if (chambreNumero.isEmpty() || !arrivee.isValid())
        return false;
    // The entry date is compared by prefix against the arrival in yyyy-MM-dd form. A stored entry
    // that carries a time after the day still matches.
    if (s.chambreNumero != chambreNumero || !s.dateEntree.startsWith(arrivee.toString(u"yyyy-MM-dd"_s)))
        return false;
    return duClient(s);
}

bool WalkIn::duClient(const Sejour &s) const
{
    // When the check-in names a client id, the names are ignored entirely, and the match uses the
    // id alone.
    if (clientId)
        return s.clientId == *clientId;
    return Formatters::clePersonne(s.clientNom, s.clientPrenom) == cleClient();
}

bool WalkIn::chevauche(const Sejour &s) const
{
    if (!duClient(s) || !arrivee.isValid())
        return false;
    // Only the first ten characters are parsed as an ISO date, so an entry that carries a time
    // still reads as its day.
    const QDate entree = QDate::fromString(s.dateEntree.left(10), Qt::ISODate);
    // The nights end on the departure day when it is valid and after the arrival; otherwise one
    // night is assumed. For example, with arrival day A and no departure the end is A+1, so a stay
    // entered on A overlaps and one entered on A+1 does not.
    const QDate fin = depart.isValid() && depart > arrivee ? depart : arrivee.addDays(1);
    // A stay whose entry date does not read overlaps nothing, nor does one that starts on or after
    // the end.
    if (!entree.isValid() || entree >= fin)
        return false;
    // A stay with no departure, or an empty one, is still running and so overlaps.
    if (!s.dateSortie || s.dateSortie->isEmpty())
        return true;
    const QDate sortie = QDate::fromString(s.dateSortie->left(10), Qt::ISODate);
    // A departure on the arrival day does not overlap, since the guest left that morning. A
    // departure that does not read counts as overlapping.
    return !sortie.isValid() || sortie > arrivee;
}

QString Sejour::labelMotif(const QString &code)
{
    return labelIn(motifsVoyage, code);
}

const QStringList &Sejour::motifs()
{
    // Built once, on the first call; the reference stays valid for the program's life.
    static const QStringList codes = codesOf(motifsVoyage);
    return codes;
}

QString Sejour::labelTransport(const QString &code)
{
    return labelIn(moyensTransport, code);
}

const QStringList &Sejour::transports()
{
    static const QStringList codes = codesOf(moyensTransport);
    return codes;
}
