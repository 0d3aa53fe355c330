// The command-line options that point a workstation at its server and its hotel.
#include "app/workstation_options.h"

#include "base/preferences.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
// Names without their dashes, used both to declare each option and to query the parser.
const QString serverUrlName = u"server-url"_s;
const QString hotelIdName = u"hotel-id"_s;
const QString hotelNomName = u"hotel-nom"_s;

// An http or https address with a host; trailing slashes go, since every script path is appended to it.
std::optional<QString> serverAddress(const QString &text)
{
    QString address = text.trimmed();
    while (address.endsWith(u'/'))
        address.chop(1);
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Rejected: text that strict parsing finds invalid, a scheme other than http or https (in any
    // case), no host, a query, a fragment, or any space left inside.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty() ||
        url.hasQuery() || url.hasFragment() || address.contains(u' '))
        return std::nullopt;
    // Returns the trimmed text itself rather than the URL re-rendered, so the address is stored as
    // typed.
    return address;
}

std::optional<int> hotelIdentifier(const QString &text)
{
    // At most nine digits, so toInt cannot overflow an int. Leading zeros pass: "007" gives 7. "0"
    // or "000" matches but is turned away below.
    static const QRegularExpression digits(u"^[0-9]{1,9}$"_s);
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    const int id = trimmed.toInt();
    return id > 0 ? std::optional(id) : std::nullopt;
}
} // namespace

WorkstationOptions WorkstationOptions::parse(const QStringList &arguments, QCommandLineParser &parser)
{
    parser.setApplicationDescription(u"BIVORA, client de gestion hôtelière."_s);
    parser.addOptions({
        {serverUrlName,
         u"Adresse du serveur de l'hôtel, enregistrée pour ce poste "
         "(par exemple http://192.168.1.10/bivora)."_s,
         u"URL"_s},
        {hotelIdName, u"Identifiant de l'hôtel de ce poste, enregistré (nombre entier positif)."_s, u"N"_s},
        {hotelNomName, u"Nom de l'hôtel de ce poste, enregistré."_s, u"TEXTE"_s},
    });
    // Qt's own help option describes itself in English only.
    const QCommandLineOption helpOption({u"h"_s, u"help"_s}, u"Affiche cette aide."_s);
    parser.addOption(helpOption);

    WorkstationOptions options;
    // The checks run in order: parse errors, then help, then stray positional arguments, then each
    // option's value. The first failure returns at once, so options after it stay unset.
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    // Help is checked before any value, so --help succeeds even beside an invalid --server-url.
    if (parser.isSet(helpOption)) {
        options.help = true;
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        options.error = u"Argument inattendu : « %1 »."_s.arg(parser.positionalArguments().first());
        return options;
    }
    if (parser.isSet(serverUrlName)) {
        const QString given = parser.value(serverUrlName);
        options.serverUrl = serverAddress(given);
        if (!options.serverUrl) {
            options.error = u"Option --server-url : « %1 » n'est pas une adresse de serveur valide "
                            "(attendu : http://… ou https://…)."_s.arg(given);
            return options;
        }
    }
    if (parser.isSet(hotelIdName)) {
        const QString given = parser.value(hotelIdName);
        options.hotelId = hotelIdentifier(given);
        if (!options.hotelId) {
            options.error = u"Option --hotel-id : « %1 » n'est pas un identifiant d'hôtel valide "
                            "(attendu : un nombre entier positif)."_s.arg(given);
            return options;
        }
    }
    // The hotel name is not validated. Even an empty text after trimming is kept and saved.
    if (parser.isSet(hotelNomName))
        options.hotelNom = parser.value(hotelNomName).trimmed();
    return options;
}

void WorkstationOptions::save() const
{
    // With no option given, the preferences are left untouched. An option left out also keeps its
    // earlier saved value.
    if (!serverUrl && !hotelId && !hotelNom)
        return;
    const auto store = Preferences::open();
    if (serverUrl)
        store->setValue(u"server_url"_s, *serverUrl);
    if (hotelId)
        store->setValue(u"hotel_id"_s, *hotelId);
    if (hotelNom)
        store->setValue(u"hotel_nom"_s, *hotelNom);
    // Flushed at once, once all the given values are set.
    Preferences::sync(*store);
}
