// A receivable: a balance left on credit at a check-out, and the instalments that settle it.
#include "models/creance.h"

#include "base/json_fields.h"

using namespace Qt::StringLiterals;

using namespace JsonFields;
using L1 = QLatin1StringView;

ReglementCreance ReglementCreance::fromJson(const QJsonObject &row)
{
    jsonNumberOrNothing(row, L1("id"));
    return {
        .montant = decimal(row, L1("montant")),
        .createdAt = dateOrNow(row, L1("created_at"), true),
    };
}

Creance Creance::fromJson(const QJsonObject &row)
{
    Creance creance{
        .id = jsonNumber(row, L1("id"), 0),
        .service = textForm(row, L1("service")),
        .referenceId = jsonNumberOrNothing(row, L1("reference_id")),
        .clientNom = textForm(row, L1("client_nom")),
        .clientIdentite = textForm(row, L1("client_identite")),
        .montantTotal = decimal(row, L1("montant_total")),
        .montantRegle = decimal(row, L1("montant_regle")),
        .statut = textForm(row, L1("statut"), u"en_attente"_s),
        .autorisePar = textFormOrNothing(row, L1("autorise_par")),
        .createdAt = dateOrNow(row, L1("created_at"), true),
        .reglements = records<ReglementCreance>(row, L1("reglements")),
    };
    return creance;
}

namespace {
// The labels of the codes the receivables screens name; any other code is shown as it came.
QString label(const QString &code, std::initializer_list<std::pair<const char16_t *, const char *>> table)
{
    for (const auto &[key, text] : table)
        if (code == QStringView(key))
            return QString::fromUtf8(text);
    return code;
}
} // namespace

QString Creance::statutLabel() const
{
    return label(statut, {{u"en_attente", "En attente"}, {u"partiel", "Partiel"}, {u"solde", "Soldé"}});
}

QString Creance::serviceLabel() const
{
    return label(service, {{u"hebergement", "Hébergement"}, {u"salle_conference", "Salle conf."}});
}
