// A hotel guest with identity and document details.
#include "models/client.h"

#include "base/json_fields.h"

#include <QStringList>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

using namespace JsonFields;
using L1 = QLatin1StringView;

namespace {
// The month text is read as a whole number after trimming; 1 to 12 picks an abbreviation, and
// anything else comes back unchanged. For example, "07" gives "Jul", while "13" or "ab" stay as
// typed.
QString moisAbrege(const QString &mois)
{
    static const std::array<QString, 12> abreviations = {u"Jan"_s, u"Fév"_s, u"Mar"_s, u"Avr"_s,
                                                         u"Mai"_s, u"Jun"_s, u"Jul"_s, u"Aoû"_s,
                                                         u"Sep"_s, u"Oct"_s, u"Nov"_s, u"Déc"_s};
    const auto n = parseWhole(mois);
    return n && *n >= 1 && *n <= 12 ? abreviations[size_t(*n - 1)] : mois;
}

// Day without one leading zero, month abbreviation, year: 1990-07-04 gives "4 Jul 1990".
QString jourMoisAnnee(const QStringList &parts)
{
    // This expects at least three parts, and only the first three are used. Only one leading zero
    // goes: "04" gives "4", and "00" gives "0".
    QString jour = parts[2];
    if (jour.startsWith(u'0'))
        jour.remove(0, 1);
    // The year part is put in as given, without any check.
    return jour + u' ' + moisAbrege(parts[1]) + u' ' + parts[0];
}
} // namespace

Client Client::fromJson(const QJsonObject &row)
{
    // A missing or non-whole id raises RecordError. The other fields are read leniently: nbSejours
    // falls back to 0, and a text field that holds another JSON type raises RecordError.
    return {
        .id = strictWhole(row, L1("id")),
        .nom = text(row, L1("nom")),
        .prenom = text(row, L1("prenom")),
        .telephone = text(row, L1("telephone")),
        .nationalite = text(row, L1("nationalite")),
        .nbSejours = whole(row, L1("nb_sejours"), 0),
        .dernierSejour = dateOrNothing(row, L1("dernier_sejour")),
        .totalDepense = decimal(row, L1("total_depense")),
        .dateNaissance = text(row, L1("date_naissance")),
        .lieuNaissance = text(row, L1("lieu_naissance")),
        .profession = text(row, L1("profession")),
        .typePiece = text(row, L1("type_piece")),
        .numeroPiece = text(row, L1("numero_piece")),
        .dateDelivrance = text(row, L1("date_delivrance")),
        .lieuDelivrance = text(row, L1("lieu_delivrance")),
    };
}

QString Client::nomComplet() const
{
    // Trimming drops the blank when one part is empty, so nom "Diallo" with an empty prenom gives
    // "Diallo".
    return (nom + u' ' + prenom).trimmed();
}

QString Client::initiales() const
{
    // This takes the first character of each part, so an empty part gives a single letter, and two
    // empty parts give an empty string.
    return (nom.left(1) + prenom.left(1)).toUpper();
}

QString Client::dateNaissanceFormatee() const
{
    if (dateNaissance.isEmpty())
        return {};
    const QStringList parts = dateNaissance.split(u'-');
    // A value with no dash, such as "1990", has nothing to reformat.
    if (parts.size() == 1)
        return dateNaissance;
    // For example, "1990-07" gives "Jul 1990". Three or more parts go to jourMoisAnnee, which
    // ignores any part after the third.
    if (parts.size() == 2)
        return moisAbrege(parts[1]) + u' ' + parts[0];
    return jourMoisAnnee(parts);
}

QString Client::dateDelivranceFormatee() const
{
    if (dateDelivrance.isEmpty())
        return {};
    const QStringList parts = dateDelivrance.split(u'-');
    return parts.size() < 3 ? dateDelivrance : jourMoisAnnee(parts);
}

namespace {
// The identity documents in the order a form offers them, each with its label.
const std::pair<QLatin1StringView, QString> typesPieceConnus[] = {
    {L1("cnib"), u"CNIB (Burkina Faso)"_s},
    {L1("cni"), u"CNI (Carte Nationale d'Identité)"_s},
    {L1("passeport"), u"Passeport"_s},
    {L1("carte_resident"), u"Carte de Résident"_s},
    {L1("permis_conduire"), u"Permis de Conduire"_s},
    {L1("carte_consulaire"), u"Carte Consulaire"_s},
    {L1("titre_sejour"), u"Titre de Séjour"_s},
    {L1("autre"), u"Autre document"_s},
};
} // namespace

QString Client::labelTypePiece(const QString &code)
{
    // Codes are compared exactly and case-sensitively. An unknown code, the empty one included, is
    // returned as it came.
    for (const auto &[c, label] : typesPieceConnus)
        if (code == c)
            return label;
    return code;
}

const QStringList &Client::typesPiece()
{
    // The list is built once, on the first call, from the same table labelTypePiece searches, so
    // the codes and labels keep one order.
    static const QStringList codes = [] {
        QStringList liste;
        for (const auto &entry : typesPieceConnus)
            liste.append(entry.first);
        return liste;
    }();
    return codes;
}
