// Serves the demo hotel on 127.0.0.1 until stopped; scripts/run-demo.sh starts the application against it.
// Prints the server's address on the first line of its output, then logs each request on its errors.
#include "base/preferences.h"
#include "services/auth_service.h"
#include "support/demo_hotel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One stream on stderr is built on first use and shared by every log line, so stdout carries
// nothing but the address printed at the end; each Qt::endl flushes the line at once.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Signs the workstation whose preferences this process opens in, as the application will find it:
// the demo server's address and hotel, and the session of the account through the usual sign-in.
bool signIn(DemoHotel &hotel, const QString &role)
{
    // An unknown role gives no login, and the caller turns the false return into exit code 1
    // before the address is printed.
    const auto login = hotel.loginFor(role);
    if (!login) {
        err() << u"Aucun compte de démonstration pour le rôle « %1 »."_s.arg(role) << Qt::endl;
        return false;
    }
    {
        // The braces end the store's life right after the sync, before the AuthService below is
        // built and loads its session, so the values it finds are already written out.
        const auto store = Preferences::open();
        store->setValue(u"server_url"_s, hotel.url());
        store->setValue(u"hotel_id"_s, hotel.hotelId());
        store->setValue(u"hotel_nom"_s, hotel.hotelNom());
        Preferences::sync(*store);
    }
    AuthService auth;
    // The stored session is loaded before signing in, in the same order as the test's sign-in.
    auth.chargerSession();
    // waitFor runs a local event loop until the task ends, which lets the demo server in this same
    // process answer the sign-in request.
    QVariantMap result = QCoro::waitFor(auth.connecter(*login, hotel.password()));
    // A promoteur account needs a second step that picks this hotel under the promoteurId of the
    // first reply; its result replaces the first, so success below is judged on the hotel
    // selection.
    if (result.value(u"isPromoteur"_s).toBool())
        result = QCoro::waitFor(auth.selectionnerHotelPromoteur(result.value(u"promoteurId"_s).toInt(),
                                                                hotel.hotelId(), *login, hotel.password()));
    if (!result.value(u"success"_s).toBool()) {
        err() << u"Connexion de « %1 » refusée : %2"_s.arg(*login, result.value(u"message"_s).toString())
              << Qt::endl;
        return false;
    }
    err() << u"Session ouverte : %1 (%2)"_s.arg(auth.userNomComplet(), auth.roleLabel()) << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The application must exist before the parser processes its arguments, and its event loop is
    // what serves requests once exec runs.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Serveur de l'hôtel de démonstration de BIVORA."_s);
    parser.addHelpOption();
    // With no --fixtures given, the folder falls back to DemoFixtures::defaultFolder().
    const QCommandLineOption folder(u"fixtures"_s, u"Dossier des fichiers de l'hôtel de démonstration."_s,
                                    u"DOSSIER"_s, DemoFixtures::defaultFolder());
    // No default value: when --date is absent the current date is used.
    const QCommandLineOption today(u"date"_s, u"Jour présenté comme aujourd'hui (AAAA-MM-JJ)."_s, u"DATE"_s);
    const QCommandLineOption role(
        u"connecter"_s, u"Ouvre dans les préférences de ce poste la session d'un compte du rôle donné."_s,
        u"ROLE"_s);
    const QCommandLineOption panneReservation(
        u"reservation-en-panne"_s,
        u"Enregistre chaque nouvelle réservation puis répond HTTP 500 ; les N lectures suivantes de la liste "
        u"échouent aussi."_s,
        u"N"_s);
    const QCommandLineOption lost(
        u"perdre-reponse"_s,
        u"La première requête à ce script (« cloturer_commande_restaurant.php ») reste sans réponse : la "
        u"connexion est coupée avant que le script ne s'exécute."_s,
        u"SCRIPT"_s);
    const QCommandLineOption recordedThenLost(
        u"enregistrer-puis-perdre"_s,
        u"La première requête à ce script est enregistrée, puis la connexion est coupée sans réponse ; avec "
        u"« SCRIPT:LECTURE:N », les N requêtes suivantes au script LECTURE répondent HTTP 500, pour que le "
        u"résultat reste inconnu. Peut être répétée."_s,
        u"SCRIPT[:LECTURE:N]"_s);
    const QCommandLineOption refused(
        u"refuser"_s,
        u"La première requête à ce script est refusée (« transferer_vers_folio.php ») : rien n'est "
        u"enregistré. Peut être répétée."_s,
        u"SCRIPT"_s);
    const QCommandLineOption delayed(
        u"retarder"_s,
        u"Les réponses à ce script partent MS millisecondes après sa requête, telles qu'elles étaient alors "
        u"(« get_parametres.php:3000 ») : une lecture qui revient après ce que l'utilisateur a fait "
        u"entre-temps. "
        u"Peut être répétée."_s,
        u"SCRIPT:MS"_s);
    const QCommandLineOption noTariff(
        u"chambre-sans-tarif"_s,
        u"La chambre de ce numéro est servie sans « tarif_base ». Peut être répétée."_s, u"NUMERO"_s);
    const QCommandLineOption failingRead(
        u"lecture-en-panne"_s,
        u"Les requêtes à ce script répondent HTTP 500. « SCRIPT?CLE=VALEUR » ne vise que celles qui portent "
        u"CLE=VALEUR (« get_statistiques.php?rapports=1 » : la liste des rapports seule) ; « :N » n'en fait "
        u"échouer que N, « :N:APRES » après en avoir servi APRES. Peut être répétée."_s,
        u"SCRIPT[?CLE=VALEUR][:N[:APRES]]"_s);
    parser.addOptions({folder, today, role, panneReservation, lost, recordedThenLost, refused, delayed,
                       noTariff, failingRead});
    // process handles --help and stops on an unknown option before any of the code below runs.
    parser.process(app);

    // QDate::fromString gives an invalid date for text that is not a real ISO day, such as
    // 2025-02-30, and that is caught just below.
    const QDate day =
        parser.isSet(today) ? QDate::fromString(parser.value(today), Qt::ISODate) : QDate::currentDate();
    if (!day.isValid()) {
        err() << u"Option --date : « %1 » n'est pas une date AAAA-MM-JJ."_s.arg(parser.value(today))
              << Qt::endl;
        // Exit code 2 sets a malformed option apart from a hotel that failed to load, which exits
        // with 1.
        return 2;
    }
    DemoHotel hotel(day, parser.value(folder));
    if (!hotel.isLoaded()) {
        err() << hotel.error() << Qt::endl;
        return 1;
    }
    // value() keeps only the last occurrence, so --reservation-en-panne and --perdre-reponse take
    // one value each, unlike the repeatable options read with values(). Text that is not a number
    // gives 0.
    if (parser.isSet(panneReservation))
        hotel.setReservationEnPanne(parser.value(panneReservation).toInt());
    // A lost reply, to try by hand what a desk does with a write whose outcome is unknown.
    if (parser.isSet(lost))
        hotel.server().enqueue(parser.value(lost), FakeReply::drop());
    // Each occurrence queues one refusal, so giving the same script twice refuses its first two
    // requests.
    for (const QString &script : parser.values(refused))
        hotel.server().enqueue(script, FakeReply::error(u"Refusé pour la démonstration"_s));
    // A write recorded whose reply is lost, and the reads that would tell it failing for a while.
    for (const QString &value : parser.values(recordedThenLost)) {
        // "SCRIPT" splits into one part and "SCRIPT:LECTURE:N" into three; two parts count as
        // SCRIPT alone, with no read set to fail.
        const QStringList parts = value.split(u':');
        const QString script = parts.value(0);
        // Shared pointers let both handlers below see the same counter and flag, and keep them
        // alive as long as the handlers that capture them by value.
        const auto readsToFail = std::make_shared<int>(parts.size() == 3 ? parts[2].toInt() : 0);
        const auto toLose = std::make_shared<bool>(true);
        // The current responder is taken before on() replaces it, so the wrapper can still record
        // the write the usual way.
        const auto record = hotel.server().responderOf(script);
        // The request is always recorded first, and only the first reply is swapped for a dropped
        // connection; every later request to the script gets its normal reply.
        hotel.server().on(script, [record, toLose, readsToFail](const RecordedRequest &request) {
            const FakeReply reply = record(request);
            if (!*toLose)
                return reply;
            *toLose = false;
            return FakeReply::drop();
        });
        if (parts.size() == 3) {
            const QString read = parts[1];
            const auto answer = hotel.server().responderOf(read);
            // Reads fail only once the write's reply has been lost and while the counter lasts.
            // With N = 2, reads before the write are served, the first two after it answer 500,
            // and the third is served again.
            hotel.server().on(read, [answer, toLose, readsToFail](const RecordedRequest &request) {
                if (!*toLose && *readsToFail > 0) {
                    --*readsToFail;
                    return FakeReply::html(500);
                }
                return answer(request);
            });
        }
    }
    // Late replies and rooms without a tariff, to look at what the desk sees of each.
    for (const QString &value : parser.values(delayed)) {
        // "get_parametres.php:3000" gives the script get_parametres.php and 3000 ms. Without ":MS"
        // the empty rest converts to 0, so there is no delay.
        const QString script = value.section(u':', 0, 0);
        const std::chrono::milliseconds delay(value.section(u':', 1).toInt());
        const auto answer = hotel.server().responderOf(script);
        hotel.server().on(script, [answer, delay](const RecordedRequest &request) {
            // The answer is built when the request arrives and only sent later, so the late reply
            // carries the data as it stood at request time.
            return answer(request).delayedBy(delay);
        });
    }
    // QJsonArray and QJsonObject are value types, so each edited room is written back into the
    // array, and the array back into the fixtures.
    if (parser.isSet(noTariff)) {
        const QStringList numeros = parser.values(noTariff);
        QJsonArray chambres = hotel.fixtures().array(u"chambres"_s);
        for (qsizetype i = 0; i < chambres.size(); ++i) {
            QJsonObject chambre = chambres[i].toObject();
            // Room numbers are compared as JSON strings against the values given on the command
            // line.
            if (numeros.contains(chambre.value(u"numero").toString())) {
                chambre.remove(u"tarif_base"_s);
                // Only the listed rooms lose tarif_base; every other field and every other room
                // stays as loaded.
                chambres.replace(i, chambre);
            }
        }
        hotel.fixtures().replace(u"chambres"_s, chambres);
    }
    // Reads that fail, to see by hand what a screen shows of a read that failed (never an empty list).
    for (const QString &value : parser.values(failingRead)) {
        // "get_statistiques.php?rapports=1:2:1" gives script get_statistiques.php, key rapports,
        // wanted value 1, N = 2 and APRES = 1. Without '?', the key is empty and every request to
        // the script is aimed.
        const QStringList parts = value.split(u':');
        const QString target = parts.value(0);
        const QString script = target.section(u'?', 0, 0);
        const QString condition = target.section(u'?', 1);
        const QString key = condition.section(u'=', 0, 0);
        const QString wanted = condition.section(u'=', 1);
        // -1 is never decremented, because only positive counts go down, so with no ":N" every
        // aimed request fails for the whole run.
        const auto toFail = std::make_shared<int>(parts.size() > 1 ? parts[1].toInt() : -1); // -1: all
        const auto toServeFirst = std::make_shared<int>(parts.size() > 2 ? parts[2].toInt() : 0);
        const auto answer = hotel.server().responderOf(script);
        // [=] copies the strings and the shared counters into the handler; the counters stay
        // shared across calls.
        hotel.server().on(script, [=](const RecordedRequest &request) {
            const bool aimed = key.isEmpty() || request.query.queryItemValue(key) == wanted;
            // Requests without the key=value, and every aimed request once N failures are used up,
            // get the normal answer.
            if (!aimed || *toFail == 0)
                return answer(request);
            // APRES counts only aimed requests. With ":2:1", the first aimed request is served,
            // the second and third answer 500, and the fourth onward is served again.
            if (*toServeFirst > 0) {
                --*toServeFirst;
                return answer(request);
            }
            // The count stops at 0, and the check above then lets everything through.
            if (*toFail > 0)
                --*toFail;
            return FakeReply::html(500);
        });
    }
    // The log is connected before the optional sign-in, so the sign-in's own requests are logged
    // as well.
    QObject::connect(&hotel, &DemoHotel::served, [](const QString &line) { err() << line << Qt::endl; });
    if (parser.isSet(role) && !signIn(hotel, parser.value(role)))
        return 1;

    // The hotel and its accounts go to stderr, keeping them out of the single line on stdout.
    err() << u"%1, servi sur %2. Comptes (mot de passe « %3 ») :"_s.arg(hotel.hotelNom(), hotel.url(),
                                                                        hotel.password())
          << Qt::endl;
    for (const QString &account : hotel.accounts())
        err() << u"  "_s << account << Qt::endl;
    // The address is the only thing ever written to stdout, on a stream of its own flushed by
    // Qt::endl.
    QTextStream(stdout) << hotel.url() << Qt::endl;
    // Nothing here quits the loop, so the server keeps answering until the process is stopped.
    return QCoreApplication::exec();
}
