// The command-line options that point a workstation at its server and its hotel.
#include "app/workstation_options.h"

#include "base/preferences.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QUrl>

namespace {
const QString serverUrlName = QStringLiteral("server-url");
const QString hotelIdName = QStringLiteral("hotel-id");
const QString hotelNomName = QStringLiteral("hotel-nom");

// An http or https address with a host; trailing slashes go, since every script path is appended to it.
std::optional<QString> serverAddress(const QString &text)
{
    QString address = text.trimmed();
    while (address.endsWith(u'/'))
        address.chop(1);
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty() ||
        url.hasQuery() || url.hasFragment() || address.contains(u' '))
        return std::nullopt;
    return address;
}

std::optional<int> hotelIdentifier(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    const int id = trimmed.toInt();
    return id > 0 ? std::optional(id) : std::nullopt;
}
} // namespace

WorkstationOptions WorkstationOptions::parse(const QStringList &arguments, QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("BIVORA, client de gestion hôtelière."));
    parser.addOptions({
        {serverUrlName,
         QStringLiteral("Adresse du serveur de l'hôtel, enregistrée pour ce poste "
                        "(par exemple http://192.168.1.10/bivora)."),
         QStringLiteral("URL")},
        {hotelIdName,
         QStringLiteral("Identifiant de l'hôtel de ce poste, enregistré (nombre entier positif)."),
         QStringLiteral("N")},
        {hotelNomName, QStringLiteral("Nom de l'hôtel de ce poste, enregistré."), QStringLiteral("TEXTE")},
    });
    // Qt's own help option describes itself in English only.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Affiche cette aide."));
    parser.addOption(helpOption);

    WorkstationOptions options;
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    if (parser.isSet(helpOption)) {
        options.help = true;
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        options.error =
            QStringLiteral("Argument inattendu : « %1 ».").arg(parser.positionalArguments().first());
        return options;
    }
    if (parser.isSet(serverUrlName)) {
        const QString given = parser.value(serverUrlName);
        options.serverUrl = serverAddress(given);
        if (!options.serverUrl) {
            options.error =
                QStringLiteral("Option --server-url : « %1 » n'est pas une adresse de serveur valide "
                               "(attendu : http://… ou https://…).")
                    .arg(given);
            return options;
        }
    }
    if (parser.isSet(hotelIdName)) {
        const QString given = parser.value(hotelIdName);
        options.hotelId = hotelIdentifier(given);
        if (!options.hotelId) {
            options.error =
                QStringLiteral("Option --hotel-id : « %1 » n'est pas un identifiant d'hôtel valide "
                               "(attendu : un nombre entier positif).")
                    .arg(given);
            return options;
        }
    }
    if (parser.isSet(hotelNomName))
        options.hotelNom = parser.value(hotelNomName).trimmed();
    return options;
}

void WorkstationOptions::save() const
{
    if (!serverUrl && !hotelId && !hotelNom)
        return;
    const auto store = Preferences::open();
    if (serverUrl)
        store->setValue(QStringLiteral("server_url"), *serverUrl);
    if (hotelId)
        store->setValue(QStringLiteral("hotel_id"), *hotelId);
    if (hotelNom)
        store->setValue(QStringLiteral("hotel_nom"), *hotelNom);
    Preferences::sync(*store);
}
