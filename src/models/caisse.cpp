// The cash desk's records: the open takings period of a department and its stored closings.
#include "models/caisse.h"

#include "base/clock.h"
#include "base/json_fields.h"

using namespace JsonFields;
using L1 = QLatin1StringView;

namespace {
// A transaction's id is never kept, but one of another JSON type means a malformed row.
void verifierId(const QJsonObject &row)
{
    jsonNumber(row, L1("id"));
}

// Dates of the cash desk read the value's text form, so that a number never fails the row. A missing or
// zero date ("0000-00-00 00:00:00") is no moment at all: it stays invalid, and the screens and the
// history's document show it as absent rather than as the moment it was read.
QDateTime dateOuAbsente(const QJsonObject &row, QLatin1StringView key)
{
    return dateOrNothing(row, key, true).value_or(QDateTime());
}

std::optional<QDateTime> dateOuRien(const QJsonObject &row, QLatin1StringView key)
{
    const std::optional<QString> texte = textFormOrNothing(row, key);
    return texte ? parseDate(*texte) : std::nullopt;
}
} // namespace

CaisseTransaction::CaisseTransaction(QDateTime createdAt, double montant,
                                     std::optional<QString> modeReglement, QString reference)
    : createdAt(std::move(createdAt))
    , montant(montant)
    , modeReglement(std::move(modeReglement))
    , reference(std::move(reference))
{}

CaisseTransaction CaisseTransaction::fromJson(const QJsonObject &row)
{
    verifierId(row);
    // Some payments carry their time as "heure_sortie" instead.
    std::optional<QString> quand = textFormOrNothing(row, L1("created_at"));
    if (!quand)
        quand = textFormOrNothing(row, L1("heure_sortie"));
    const std::optional<QDateTime> lue = quand ? parseDate(*quand) : std::nullopt;
    return CaisseTransaction(lue.value_or(Clock::now()), decimal(row, L1("montant")),
                             textFormOrNothing(row, L1("mode_reglement")), textForm(row, L1("reference")));
}

CaisseArretData::CaisseArretData(std::optional<QDateTime> depuis, int nbTransactions, double sysEspeces,
                                 double sysMobile, double sysCarte, double sysTransfert,
                                 QList<CaisseTransaction> transactions)
    : depuis(std::move(depuis))
    , nbTransactions(nbTransactions)
    , sysEspeces(sysEspeces)
    , sysMobile(sysMobile)
    , sysCarte(sysCarte)
    , sysTransfert(sysTransfert)
    , transactions(std::move(transactions))
{}

CaisseArretData CaisseArretData::fromJson(const QJsonObject &reply)
{
    const QJsonObject data = object(reply, L1("data"));
    return CaisseArretData(dateOuRien(data, L1("depuis")), jsonNumber(data, L1("nb_transactions")),
                           jsonDecimal(data, L1("sys_especes")), jsonDecimal(data, L1("sys_mobile")),
                           jsonDecimal(data, L1("sys_carte")), jsonDecimal(data, L1("sys_transfert")),
                           records<CaisseTransaction>(data, L1("transactions")));
}

ArretHistorique::ArretHistorique(QDateTime periodeDebut, QDateTime periodeFin, double sysEspeces,
                                 double sysMobile, double sysCarte, double sysTransfert, double cntEspeces,
                                 double cntMobile, double cntCarte, double ecartEspeces, double ecartMobile,
                                 double ecartCarte, int nbTransactions, std::optional<QString> agentNom,
                                 QDateTime createdAt, int id)
    : periodeDebut(std::move(periodeDebut))
    , periodeFin(std::move(periodeFin))
    , sysEspeces(sysEspeces)
    , sysMobile(sysMobile)
    , sysCarte(sysCarte)
    , sysTransfert(sysTransfert)
    , cntEspeces(cntEspeces)
    , cntMobile(cntMobile)
    , cntCarte(cntCarte)
    , ecartEspeces(ecartEspeces)
    , ecartMobile(ecartMobile)
    , ecartCarte(ecartCarte)
    , nbTransactions(nbTransactions)
    , agentNom(std::move(agentNom))
    , createdAt(std::move(createdAt))
    , id(id)
{}

bool ArretHistorique::memeArret(const ArretHistorique &autre) const
{
    if (id != 0 || autre.id != 0)
        return id == autre.id;
    return createdAt == autre.createdAt && periodeFin == autre.periodeFin;
}

ArretHistorique ArretHistorique::fromJson(const QJsonObject &row)
{
    return ArretHistorique(dateOuAbsente(row, L1("periode_debut")), dateOuAbsente(row, L1("periode_fin")),
                           decimal(row, L1("sys_especes")), decimal(row, L1("sys_mobile")),
                           decimal(row, L1("sys_carte")), decimal(row, L1("sys_transfert")),
                           decimal(row, L1("cnt_especes")), decimal(row, L1("cnt_mobile")),
                           decimal(row, L1("cnt_carte")), decimal(row, L1("ecart_especes")),
                           decimal(row, L1("ecart_mobile")), decimal(row, L1("ecart_carte")),
                           jsonNumber(row, L1("nb_transactions")), textFormOrNothing(row, L1("agent_nom")),
                           dateOuAbsente(row, L1("created_at")), jsonNumber(row, L1("id")));
}

ArretTotal ArretTotal::fromJson(const QJsonObject &row)
{
    // The only fields of the record whose wrong type fails its row.
    jsonNumber(row, L1("nb_transactions"));
    jsonNumber(row, L1("id"));
    // Added in the record's order, so that the total is the record's to the last bit.
    return {dateOuAbsente(row, L1("periode_fin")),
            decimal(row, L1("sys_especes")) + decimal(row, L1("sys_mobile")) + decimal(row, L1("sys_carte")) +
                decimal(row, L1("sys_transfert"))};
}
