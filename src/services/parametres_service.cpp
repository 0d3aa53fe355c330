// The settings scripts of the hotel's server: hotel configuration and logo, pool tariffs, users,
// and the catalogues of the settings.
#include "services/parametres_service.h"

#include "base/formatters.h"
#include "base/json_fields.h"
#include "services/auth_service.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkRequest>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
constexpr auto uploadTimeout = 15s;
// This is the time limit for the default laundry articles script, the only Api::command call in
// this file that passes a limit of its own.
constexpr auto initArticlesTimeout = 10s;

// A record not yet on the server is saved with "id" null.
std::optional<int> idOuNull(int id)
{
    // Any id of 0 or below counts as not yet saved: 0 and -1 both go as null, while 7 goes as 7.
    return id >= 1 ? std::optional(id) : std::nullopt;
}

int drapeau(bool valeur)
{
    // Booleans go to the server as the numbers 1 and 0 rather than as JSON true and false.
    return valeur ? 1 : 0;
}

// The file name as a multipart header carries it: a quote or a line break in it must not end the
// header or add one, so they are percent-encoded as browsers do.
QByteArray nomDeFichierSur(const QString &nomFichier)
{
    // The name is turned into UTF-8 bytes first, and then only these three ASCII bytes are
    // replaced: a name written a"b.png goes as a%22b.png.
    QByteArray nom = nomFichier.toUtf8();
    nom.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return nom;
}

QHttpMultiPart *partieLogo(const QByteArray &octets, const QString &nomFichier)
{
    // The multipart object is made on the heap and handed back to the caller, which passes it
    // straight to Api::upload.
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart fichier;
    // The form field is named logo and the file name sits between quotes, which is why
    // nomDeFichierSur must neutralise quotes and line breaks.
    fichier.setHeader(
        QNetworkRequest::ContentDispositionHeader,
        QByteArray("form-data; name=\"logo\"; filename=\"" + nomDeFichierSur(nomFichier) + '"'));
    // The part is sent as plain bytes whatever the image format, so the file name is the only hint
    // of the type it carries.
    fichier.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    fichier.setBody(octets);
    multiPart->append(fichier);
    return multiPart;
}
} // namespace

// ---- The catalogues ----

const Catalogue<UtilisateurHotel> ParametresService::_utilisateurs{
    .list = "utilisateurs"_L1,
    .source = CatalogueSource::Aggregate,
    .save = "save_utilisateur.php"_L1,
    .remove = "delete_utilisateur.php"_L1,
    .body =
        [](const UtilisateurHotel &u) {
            // Permissions travel as a JSON array of module numbers, and a user with no permission
            // still sends an empty array.
            QJsonArray permissions;
            for (const int module : u.permissions)
                permissions.append(module);
            // A new user goes with id 0, not null.
            return JsonBody()
                .add(u"id", u.id)
                .add(u"nom", u.nom)
                .add(u"prenom", u.prenom)
                .add(u"login", u.login)
                .add(u"role", u.roleEnvoye())
                .add(u"actif", drapeau(u.actif))
                .add(u"permissions", QJsonValue(permissions));
        },
};

// This list is named by a key of the settings reply, not by a script, and is marked Aggregate. It
// is read out of the aggregate that the constructor hands to Catalogues, as are the users and the
// rooms.
const Catalogue<TypeChambre> ParametresService::_typesChambre{
    .list = "types_chambres"_L1,
    .source = CatalogueSource::Aggregate,
    .save = "save_type_chambre.php"_L1,
    .remove = "delete_type_chambre.php"_L1,
    .body =
        [](const TypeChambre &t) {
            // A type not yet saved goes with id null. Its three tariffs, base, weekend and high
            // season, are separate fields.
            return JsonBody()
                .add(u"id", idOuNull(t.id))
                .add(u"code", t.code)
                .add(u"nom", t.nom)
                .add(u"capacite", t.capacite)
                .add(u"tarif_base", t.tarifBase)
                .add(u"tarif_weekend", t.tarifWeekend)
                .add(u"tarif_haute_saison", t.tarifHauteSaison)
                .add(u"description", t.description);
        },
};

const Catalogue<ChambreParam> ParametresService::_chambres{
    .list = "chambres"_L1,
    .source = CatalogueSource::Aggregate,
    .save = "save_chambre.php"_L1,
    .remove = "delete_chambre.php"_L1,
    .body =
        [](const ChambreParam &c) {
            // The room's type and status are sent as the catalogue holds them, and a room not yet
            // saved goes with id null.
            return JsonBody()
                .add(u"id", idOuNull(c.id))
                .add(u"numero", c.numero)
                .add(u"etage", c.etage)
                .add(u"type", c.type)
                .add(u"capacite", c.capacite)
                .add(u"tarif_base", c.tarifBase)
                .add(u"statut", c.statut)
                .add(u"description", c.description);
        },
    // The room dialog shows why the server refused (a number already taken, say).
    .saveFailure = SaveFailure::Throws,
};

// The halls name a list script of their own rather than a key of the settings reply, and so do the
// tables, waiters, articles, housekeeping staff, laundry articles and games below.
const Catalogue<SalleConference> ParametresService::_salles{
    .list = "get_salles_conference.php"_L1,
    .save = "save_salle_conference.php"_L1,
    .remove = "delete_salle_conference.php"_L1,
    .body =
        [](const SalleConference &s) {
            // The equipment list travels as one comma-joined string: the items projecteur and wifi
            // go as "projecteur,wifi".
            return JsonBody()
                .add(u"id", idOuNull(s.id))
                .add(u"nom", s.nom)
                .add(u"code", s.code)
                .add(u"capacite", s.capacite)
                .add(u"superficie", s.superficie)
                .add(u"equipements", s.equipements.join(u','))
                .add(u"tarif_heure", s.tarifHeure)
                .add(u"tarif_demi_journee", s.tarifDemiJournee)
                .add(u"tarif_journee", s.tarifJournee)
                .add(u"statut", s.statut)
                .add(u"etage", s.etage)
                .add(u"description", s.description);
        },
};

const Catalogue<TableParam> ParametresService::_tables{
    .list = "get_tables_restaurant.php"_L1,
    .save = "save_table_restaurant.php"_L1,
    .remove = "delete_table_restaurant.php"_L1,
    .body =
        [](const TableParam &t) {
            // A table not yet saved goes with id null, and its number and zone are sent as held.
            return JsonBody()
                .add(u"id", idOuNull(t.id))
                .add(u"numero", t.numero)
                .add(u"capacite", t.capacite)
                .add(u"zone", t.zone)
                .add(u"statut", t.statut);
        },
};

const Catalogue<ServeurRestaurant> ParametresService::_serveurs{
    .list = "get_serveurs_restaurant.php"_L1,
    .save = "save_serveur_restaurant.php"_L1,
    .remove = "delete_serveur_restaurant.php"_L1,
    .body =
        [](const ServeurRestaurant &s) {
            // The active flag goes as 1 or 0 through drapeau, like every boolean in these bodies.
            return JsonBody()
                .add(u"id", idOuNull(s.id))
                .add(u"nom", s.nom)
                .add(u"telephone", s.telephone)
                .add(u"actif", drapeau(s.actif));
        },
};

const Catalogue<Article> ParametresService::_articles{
    .list = "get_articles_restaurant.php"_L1,
    .save = "save_article_restaurant.php"_L1,
    .remove = "delete_article_restaurant.php"_L1,
    .body =
        [](const Article &a) {
            // stock_produit_id is sent as it stands. Unlike id, it does not go through idOuNull.
            return JsonBody()
                .add(u"id", idOuNull(a.id))
                .add(u"nom", a.nom)
                .add(u"categorie", a.categorie)
                .add(u"prix_vente", a.prixVente)
                .add(u"disponible", drapeau(a.disponible))
                .add(u"description", a.description)
                .add(u"stock_produit_id", a.stockProduitId);
        },
};

const Catalogue<PersonnelHK> ParametresService::_personnelHK{
    .list = "get_agents_hk.php"_L1,
    .save = "save_personnel_hk.php"_L1,
    .remove = "delete_personnel_hk.php"_L1,
    .body =
        [](const PersonnelHK &p) {
            // Housekeeping staff are listed by the get_agents_hk.php script but saved and deleted
            // through the personnel_hk scripts.
            return JsonBody()
                .add(u"id", idOuNull(p.id))
                .add(u"nom", p.nom)
                .add(u"prenom", p.prenom)
                .add(u"telephone", p.telephone)
                .add(u"actif", drapeau(p.actif))
                .add(u"specialite", p.specialite);
        },
};

const Catalogue<ArticlePressing> ParametresService::_pressing{
    .list = "get_articles_pressing.php"_L1,
    .save = "save_article_pressing.php"_L1,
    .remove = "delete_article_pressing.php"_L1,
    .body =
        [](const ArticlePressing &a) {
            // Each laundry article carries four separate tariffs, one per kind of service, plus
            // its active flag as 1 or 0.
            return JsonBody()
                .add(u"id", idOuNull(a.id))
                .add(u"nom", a.nom)
                .add(u"categorie", a.categorie)
                .add(u"tarif_lavage", a.tarifLavage)
                .add(u"tarif_repassage", a.tarifRepassage)
                .add(u"tarif_pressing", a.tarifPressing)
                .add(u"tarif_nettoyage_sec", a.tarifNettoyageSec)
                .add(u"actif", drapeau(a.actif));
        },
};

const Catalogue<JeuHotel> ParametresService::_jeux{
    .list = "get_jeux_hotel.php"_L1,
    .save = "save_jeu_hotel.php"_L1,
    .remove = "delete_jeu_hotel.php"_L1,
    .body =
        [](const JeuHotel &j) {
            // A game not yet saved goes with id null, and its hourly tariff is sent as held.
            return JsonBody()
                .add(u"id", idOuNull(j.id))
                .add(u"nom", j.nom)
                .add(u"type", j.type)
                .add(u"tarif_heure", j.tarifHeure)
                .add(u"description", j.description)
                .add(u"actif", drapeau(j.actif));
        },
};

// _aggregate is the single reader of get_parametres.php. Catalogues receives its address, so the
// aggregate catalogues and lireConfig read through the same object.
ParametresService::ParametresService(AuthService &auth)
    : Catalogues(auth, &_aggregate)
    , _auth(auth)
    , _aggregate(u"get_parametres.php"_s)
{}

QCoro::Task<bool> ParametresService::_envoyer(QString script, const JsonBody &body)
{
    // The body is serialised here, and the command is wrapped in changing, inherited from
    // Catalogues, just as the catalogue saves are. The caller gets only whether the command
    // succeeded.
    return changing(Api::command(Api::endpoint(_auth), std::move(script), body.toJson()));
}

// ---- Hotel configuration, logo, pool tariffs ----

QCoro::Task<std::optional<ConfigHotel>> ParametresService::lireConfig()
{
    // The server address is taken before the await, so the config is built with the address of the
    // server that was asked.
    const QString serverUrl = _auth.serverUrl();
    const auto data = co_await _aggregate.data(Api::endpoint(_auth));
    // A failed settings read gives nothing here, which getConfig turns into a default ConfigHotel.
    if (!data)
        co_return std::nullopt;
    // Only the hotel object of the settings reply is used to build the configuration, together
    // with the server address read above.
    co_return ConfigHotel::fromJson(JsonFields::object(*data, "hotel"_L1), serverUrl);
}

QCoro::Task<ConfigHotel> ParametresService::getConfig()
{
    auto config = co_await lireConfig();
    // A failed read and an empty configuration look alike here. Callers that need to tell them
    // apart use lireConfig.
    co_return config ? std::move(*config) : ConfigHotel{};
}

QCoro::Task<bool> ParametresService::sauvegarderConfig(ConfigHotel c)
{
    // The whole configuration goes in one body, with each boolean sent as 1 or 0 through drapeau.
    JsonBody body;
    body.add(u"nom", c.nom)
        .add(u"adresse", c.adresse)
        .add(u"ville", c.ville)
        .add(u"pays", c.pays)
        .add(u"telephone", c.telephone)
        .add(u"mobile1", c.mobile1)
        .add(u"mobile2", c.mobile2)
        .add(u"mobile3", c.mobile3)
        .add(u"email", c.email)
        .add(u"site_web", c.siteWeb)
        .add(u"etoiles", c.etoiles)
        .add(u"devise", c.devise)
        // Older server scripts read the trade register under its former name.
        .add(u"siret", c.rccm)
        .add(u"rccm", c.rccm)
        .add(u"ifu", c.ifu)
        .add(u"num_autorisation", c.numAutorisation)
        .add(u"regime_fiscal", c.regimeFiscal)
        .add(u"tva_hebergement", c.tvaHebergement)
        .add(u"tva_autres", c.tvaAutres)
        .add(u"tdt", c.tdt)
        .add(u"tdt_incluse", drapeau(c.tdtIncluse))
        .add(u"mentions_legales", c.mentionsLegales)
        .add(u"entete_facture", c.enteteFacture)
        .add(u"signataire", c.signataire)
        .add(u"format_facture", c.formatFacture)
        .add(u"tables_numerotees", drapeau(c.tablesNumerotees))
        .add(u"services_prix_ttc", drapeau(c.servicesPrixTtc))
        .add(u"chambres_prix_ttc", drapeau(c.chambresPrixTtc))
        .add(u"salles_prix_ttc", drapeau(c.sallesPrixTtc));
    // It goes through _envoyer, so the answer is only whether the command succeeded.
    return _envoyer(u"save_hotel.php"_s, body);
}

namespace {
QCoro::Task<std::optional<QString>> televerserLogo(Api::Endpoint endpoint, QByteArray octets,
                                                   QString nomFichier)
{
    // The upload waits at most uploadTimeout, and its multipart body comes from partieLogo.
    const Api::HttpReply reply = co_await Api::upload(endpoint, u"upload_logo_hotel.php"_s,
                                                      partieLogo(octets, nomFichier), uploadTimeout);
    // The upload script's HTTP status is not reliable: its JSON alone says whether the logo was kept.
    // Its content type is no guide either ("text/html" without a charset): the body is UTF-8 JSON.
    const QJsonObject o = QJsonDocument::fromJson(reply.body).object();
    // A body that is not JSON parses to an empty object, so it fails this test just as an explicit
    // error status does.
    if (o.value(u"status") != u"success"_s)
        co_return std::nullopt;
    const QJsonValue url = o.value(u"url");
    // A success whose url is missing or not a string gives nothing, the same as a failure.
    co_return url.isString() ? std::optional(url.toString()) : std::nullopt;
}
} // namespace

// The endpoint, bytes and name are moved into the upload coroutine by value, so the caller's
// buffers need not outlive the upload.
QCoro::Task<std::optional<QString>> ParametresService::uploadLogo(QByteArray octets, QString nomFichier)
{
    // The logo's address is part of the settings reply: a read made after the upload fetches it afresh.
    return _aggregate.afterChange(
        televerserLogo(Api::endpoint(_auth), std::move(octets), std::move(nomFichier)));
}

QCoro::Task<bool> ParametresService::supprimerLogo()
{
    // It is sent with an empty JSON body through _envoyer.
    return _envoyer(u"delete_logo_hotel.php"_s, JsonBody());
}

QCoro::Task<TarifPiscine> ParametresService::getTarifsPiscine()
{
    // A failed read gives a default TarifPiscine. lireTarifsPiscine keeps a failure apart by
    // returning nothing.
    const auto tarifs = co_await lireTarifsPiscine();
    co_return tarifs.value_or(TarifPiscine{});
}

QCoro::Task<std::optional<TarifPiscine>> ParametresService::lireTarifsPiscine()
{
    return Api::readOne<TarifPiscine>(Api::endpoint(_auth), u"get_tarifs_piscine.php"_s);
}

QCoro::Task<bool> ParametresService::sauvegarderTarifsPiscine(TarifPiscine tarifs)
{
    // The resident, external and group tariffs go together in one body.
    return _envoyer(u"save_tarifs_piscine.php"_s, JsonBody()
                                                      .add(u"tarif_resident", tarifs.tarifResident)
                                                      .add(u"tarif_externe", tarifs.tarifExterne)
                                                      .add(u"tarif_groupe", tarifs.tarifGroupe));
}

// ---- Users ----

QCoro::Task<bool> ParametresService::sauvegarderUtilisateur(UtilisateurHotel u,
                                                            std::optional<QString> motDePasse)
{
    // The password field is added only when one is given, so a user saved without one carries no
    // mot_de_passe key at all. It is passed to save next to the catalogue's own body.
    JsonBody motDePasseEnvoye;
    if (motDePasse)
        motDePasseEnvoye.add(u"mot_de_passe", *motDePasse);
    return save(_utilisateurs, u, motDePasseEnvoye);
}

// ---- Room types and rooms ----

QCoro::Task<bool> ParametresService::initTypesDefaut()
{
    // It is sent with an empty body; which types get created is left to the script.
    return _envoyer(u"init_types_defaut.php"_s, JsonBody());
}

// ---- Conference rooms and their bookings ----

namespace {
QCoro::Task<QList<ReservationSalle>> lireReservationsSalles(Api::Endpoint endpoint)
{
    // Every listing of bookings in this file goes through this one read, whether for the desk or
    // as evidence.
    return Api::readList<ReservationSalle>(std::move(endpoint), u"get_reservations_salles.php"_s);
}

// One booking among those the server lists, for evidence: nothing when the read failed.
QCoro::Task<std::optional<std::optional<ReservationSalle>>> reservationSalle(Api::Endpoint endpoint, int id)
{
    // checkedRead tells a failed read, which gives nothing, apart from an empty list, a difference
    // the plain list of readList cannot show.
    const auto toutes =
        co_await Api::checkedRead<QList<ReservationSalle>>(std::move(endpoint), &lireReservationsSalles);
    if (!toutes)
        co_return std::nullopt;
    // The outer optional stands for the read and the inner one for the booking. For a read listing
    // ids 3 and 5, asking for 4 gives an engaged outer holding an empty inner.
    for (const ReservationSalle &r : *toutes)
        if (r.id == id)
            co_return std::optional<ReservationSalle>(r);
    co_return std::optional<ReservationSalle>();
}

QCoro::Task<std::optional<bool>> terminee(Api::Endpoint endpoint, int id)
{
    const auto lue = co_await reservationSalle(std::move(endpoint), id);
    if (!lue)
        co_return std::nullopt;
    // A failed read gives nothing. A booking missing from the list, or in any status but terminee,
    // counts as not finished.
    co_return *lue && (*lue)->statut == u"terminee"_s;
}
} // namespace

QCoro::Task<QList<ReservationSalle>> ParametresService::getReservationsSalles()
{
    return lireReservationsSalles(Api::endpoint(_auth));
}

QCoro::Task<std::optional<std::optional<ReservationSalle>>> ParametresService::lireReservationSalle(int id)
{
    return reservationSalle(Api::endpoint(_auth), id);
}

namespace {
// The body carries no id and no status, and both dates are written through JsonBody::dateTime.
QByteArray corpsReservationSalle(const ReservationSalle &r)
{
    return JsonBody()
        .add(u"salle_id", r.salleId)
        .add(u"client_nom", r.clientNom)
        .add(u"entreprise", r.entreprise)
        .add(u"client_telephone", r.clientTelephone)
        .add(u"chambre_numero", r.chambreNumero)
        .add(u"debut", JsonBody::dateTime(r.debut))
        .add(u"fin", JsonBody::dateTime(r.fin))
        .add(u"type_location", r.typeLocation)
        .add(u"tarif", r.tarif)
        .add(u"nb_personnes", r.nbPersonnes)
        .add(u"notes", r.notes)
        .add(u"caution_montant", r.cautionMontant)
        .add(u"caution_mode", r.cautionMode)
        .toJson();
}

// The same moment to the minute (the server may write a date-time its own way).
bool memeMinute(const QDateTime &a, const QDateTime &b)
{
    // Only the date, hour and minute are compared: 14:30:00 and 14:30:59 on the same date match,
    // while 14:30 and 14:31 do not.
    return a.date() == b.date() && a.time().hour() == b.time().hour() &&
           a.time().minute() == b.time().minute();
}

QCoro::Task<Api::WriteOutcome> envoyerReservationSalle(Api::Endpoint endpoint, QByteArray body)
{
    const Api::HttpReply reply =
        co_await Api::post(std::move(endpoint), u"reserver_salle_conference.php"_s, std::move(body));
    // A 409 is handled before judgeCreation, so a taken slot keeps the server's wording, or the
    // default, rather than the generic message below.
    if (reply.reached && reply.status == 409) {
        // Another booking overlaps this one; the server says which when it can.
        const std::optional<QString> message = reply.message();
        co_return Api::WriteOutcome::refused(message && !message->isEmpty() ? *message
                                                                            : u"Créneau déjà réservé"_s);
    }
    // judgeCreation gets an empty message, because any outcome that is not done is replaced by the
    // fixed refusal just after.
    const Api::WriteOutcome issue = Api::judgeCreation(reply, QString());
    // A refusal other than a taken slot is told the one way, whatever the server wrote.
    if (issue.notDone())
        co_return Api::WriteOutcome::refused(u"Erreur lors de la réservation — vérifiez la connexion"_s);
    co_return Api::requiringId(issue);
}
} // namespace

namespace {
// The client of a conference booking as one key however typed (case, accents, blanks): the form has one
// name, the client's or the company's.
QString cleClientSalle(const ReservationSalle &r)
{
    // clePersonne gets the client name and an empty second part, since the booking holds a single
    // name.
    return Formatters::clePersonne(r.clientNom, QString());
}

// The client's bookings as the desk was shown them: each one's hall and period, in the order of their ids.
Api::PlannedOn reservationsSallesMontrees(const ReservationSalle &r, QList<ReservationSalle> montrees)
{
    // The list is taken by value, so filtering and sorting leave the caller's list alone. Only
    // bookings whose client key equals this one's are kept.
    montrees.removeIf([&r](const ReservationSalle &m) { return cleClientSalle(m) != cleClientSalle(r); });
    // Sorting by id makes the same set of bookings always give the same bytes, whatever order the
    // desk listed them in.
    std::sort(montrees.begin(), montrees.end(),
              [](const ReservationSalle &a, const ReservationSalle &b) { return a.id < b.id; });
    // Each booking adds id|hall|start|end;, with times written yyyy-MM-ddTHH:mm, so two bookings
    // give two such groups and no booking gives empty bytes.
    QByteArray etat;
    for (const ReservationSalle &m : std::as_const(montrees))
        etat += QByteArray::number(m.id) + '|' + QByteArray::number(m.salleId) + '|' +
                m.debut.toString(u"yyyy-MM-ddTHH:mm"_s).toLatin1() + '|' +
                m.fin.toString(u"yyyy-MM-ddTHH:mm"_s).toLatin1() + ';';
    return Api::PlannedOn::shown(etat);
}

// What makes a conference booking this booking: the client, the hall, the period, the price and the
// deposit, planned on the client's bookings as the desk was shown them; named for the user as the desk
// reads it.
Api::WriteIdentity identiteReservationSalle(const ReservationSalle &r,
                                            const QList<ReservationSalle> &montrees)
{
    // The identity bytes use the client key rather than the raw name, and the times are cut to the
    // minute, the same precision memeMinute compares.
    const QByteArray champs = JsonBody()
                                  .add(u"client", cleClientSalle(r))
                                  .add(u"salle_id", r.salleId)
                                  .add(u"debut", r.debut.toString(u"yyyy-MM-ddTHH:mm"_s))
                                  .add(u"fin", r.fin.toString(u"yyyy-MM-ddTHH:mm"_s))
                                  .add(u"tarif", r.tarif)
                                  .add(u"caution_montant", r.cautionMontant)
                                  .add(u"caution_mode", r.cautionMode)
                                  .toJson();
    // A booking within one day reads as "le <date> de <heure> à <heure>", while one across days
    // names both dates with their hours.
    const QString periode =
        r.debut.date() == r.fin.date()
            ? u"le %1 de %2 à %3"_s.arg(Formatters::dateNum(r.debut.date()), Formatters::heure(r.debut),
                                        Formatters::heure(r.fin))
            : u"du %1 %2 au %3 %4"_s.arg(Formatters::dateNum(r.debut.date()), Formatters::heure(r.debut),
                                         Formatters::dateNum(r.fin.date()), Formatters::heure(r.fin));
    // The hall's name is used when known; otherwise its id stands in the label, so hall 4 with no
    // name reads as 4.
    QString libelle = u"la réservation de %1 (%2), %3"_s.arg(
        r.clientNom.simplified(), r.salleNom.isEmpty() ? QString::number(r.salleId) : r.salleNom, periode);
    // A deposit of 0 or less is left out of the label.
    if (r.cautionMontant > 0)
        libelle += u", avec une caution de "_s + Formatters::montant(r.cautionMontant);
    return {champs, libelle, reservationsSallesMontrees(r, montrees)};
}
} // namespace

QString ParametresService::cleReservationSalle(const ReservationSalle &r) const
{
    // The key holds the client but not the hall or the period, so all bookings of one client share
    // it and reservationSalleEnAttente answers per client.
    return prefixeReservationsSalles() + cleClientSalle(r);
}

QString ParametresService::prefixeReservationsSalles() const
{
    // The prefix is built from the endpoint and reservation_salle:, and cleReservationSalle
    // appends the client key to it.
    return Api::writeKey(Api::endpoint(_auth), u"reservation_salle:"_s);
}

bool ParametresService::reservationSalleEnAttente(const ReservationSalle &reservation) const
{
    // No client typed yet: nothing of theirs can be waiting.
    if (Formatters::cleNom(reservation.clientNom).isEmpty())
        return false;
    // Otherwise the answer is whatever WriteOnce holds as unsettled under this client's key.
    return Api::WriteOnce::unsettled(cleReservationSalle(reservation));
}

QCoro::Task<Api::Creation> ParametresService::creerReservationSalleUneFois(ReservationSalle reservation,
                                                                           QList<ReservationSalle> montrees)
{
    // The endpoint and body are computed once and captured by value, so every read and every send
    // made under this creation uses the same values.
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsReservationSalle(reservation);
    // relire is the evidence read. It lists every booking and reports a failed read as nothing.
    const Api::Evidence::Read<QList<ReservationSalle>> relire = [endpoint] {
        return Api::checkedRead<QList<ReservationSalle>>(endpoint, &lireReservationsSalles);
    };
    // The booking sent: not cancelled, its hall, client (however typed), period and price.
    const auto sienne = [reservation](const ReservationSalle &r) {
        // A cancelled booking never matches. Tariffs match within half a unit, so 25000 and
        // 25000.4 match while 25000 and 25001 do not.
        return r.salleId == reservation.salleId && r.statut != u"annulee" &&
               cleClientSalle(r) == cleClientSalle(reservation) && memeMinute(r.debut, reservation.debut) &&
               memeMinute(r.fin, reservation.fin) && std::abs(r.tarif - reservation.tarif) < 0.5;
    };
    // Made before it is awaited: GCC 12 destroys twice a lambda or a braced temporary of the statement
    // that awaits.
    QCoro::Task<Api::Creation> creation = Api::createOnceUnder<ReservationSalle>(
        cleReservationSalle(reservation), identiteReservationSalle(reservation, montrees), relire,
        [](const ReservationSalle &r) { return r.id; }, sienne,
        [endpoint, body] { return envoyerReservationSalle(endpoint, body); });
    const Api::Creation issue = co_await std::move(creation);
    co_return issue;
}

QCoro::Task<Api::Creation> ParametresService::verifierReservationSalle(ReservationSalle reservation,
                                                                       QList<ReservationSalle> montrees)
{
    // It uses the same key and identity as creerReservationSalleUneFois, so for the same booking
    // and the same shown list it looks at the same pending creation.
    return Api::checkCreation(cleReservationSalle(reservation),
                              identiteReservationSalle(reservation, montrees));
}

QCoro::Task<std::optional<QList<ReservationSalle>>>
ParametresService::lireReservationsSallesDuClient(ReservationSalle reservation)
{
    // Nothing means the read failed, while an engaged empty list means the client has no booking.
    std::optional<QList<ReservationSalle>> lues =
        co_await Api::checkedRead<QList<ReservationSalle>>(Api::endpoint(_auth), &lireReservationsSalles);
    if (lues)
        lues->removeIf([&reservation](const ReservationSalle &r) {
            return cleClientSalle(r) != cleClientSalle(reservation);
        });
    co_return lues;
}

QCoro::Task<std::optional<int>> ParametresService::creerReservationSalle(ReservationSalle r)
{
    const QByteArray body = corpsReservationSalle(r);
    // A time-out or a failed connection raises; an HTTP reply is judged below.
    const Api::HttpReply reply =
        co_await Api::postOrThrow(Api::endpoint(_auth), u"reserver_salle_conference.php"_s, body);
    // Only 200 and 409 are read further. Any other status gives nothing rather than an exception.
    if (reply.status != 200 && reply.status != 409)
        co_return std::nullopt;

    const auto text = reply.text();
    QJsonParseError error;
    // value_or gives the parser an empty string when the body has no text, and the test below
    // turns that case into the same ServerError as bad JSON.
    const QJsonDocument doc = QJsonDocument::fromJson(text.value_or(QString()).toUtf8(), &error);
    if (!text || error.error != QJsonParseError::NoError)
        throw Api::ServerError(u"Réponse invalide du serveur"_s);
    // Valid JSON that is not an object, such as an array, gives nothing instead of an exception.
    if (!doc.isObject())
        co_return std::nullopt;
    const QJsonObject o = doc.object();

    if (reply.status == 409) {
        // Another booking overlaps this one; the server says which when it can.
        const QJsonValue message = o.value(u"message");
        // Unlike envoyerReservationSalle, this path throws a 409 as a ServerError. It keeps the
        // server's message whenever that message is a string, even an empty one.
        throw Api::ServerError(message.isString() ? message.toString() : u"Créneau déjà réservé"_s);
    }
    if (o.value(u"status") != u"success"_s)
        co_return std::nullopt;
    co_return JsonFields::wholeOrNothing(o, "id"_L1);
}

QCoro::Task<Api::Resultat> ParametresService::modifierReservationSalle(int id, JsonBody changements)
{
    // The id is put first and changements are merged after it. The success test is AnyHttp200,
    // with "Erreur serveur" as the fallback message.
    return Api::result(Api::endpoint(_auth), u"modifier_reservation_salle.php"_s,
                       JsonBody().add(u"id", id).merge(changements).toJson(), Api::SuccessTest::AnyHttp200,
                       u"Erreur serveur"_s);
}

QCoro::Task<DemarrageSalle> ParametresService::demarrerReservationSalle(int id, int salleId)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    // The start is sent through the ending script, with the status en_cours.
    const Api::HttpReply debut =
        co_await Api::post(endpoint, u"terminer_reservation_salle.php"_s,
                           JsonBody().add(u"id", id).add(u"statut", u"en_cours"_s).toJson());
    // If the status change fails, the hall request is never sent and the caller gets a default
    // DemarrageSalle.
    if (!debut.isSuccess())
        co_return DemarrageSalle{};
    // The booking has started whatever becomes of the room's status: both are told.
    const Api::HttpReply salle =
        co_await Api::post(endpoint, u"changer_statut_salle.php"_s,
                           JsonBody().add(u"salle_id", salleId).add(u"statut", u"occupee"_s).toJson());
    co_return DemarrageSalle{.seanceDemarree = true, .salleOccupee = salle.isSuccess()};
}

QCoro::Task<bool> ParametresService::terminerReservationSalle(int id, JsonBody champs)
{
    // The fields in champs are merged after the id. This version has no evidence or key, so each
    // call sends again.
    return _envoyer(u"terminer_reservation_salle.php"_s, JsonBody().add(u"id", id).merge(champs));
}

QCoro::Task<Api::WriteOutcome> ParametresService::terminerReservationSalleUneFois(int id, JsonBody champs)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = JsonBody().add(u"id", id).merge(champs).toJson();
    // The evidence is the booking's status: terminee counts as present, and a failed read counts
    // as unknown.
    Api::Evidence::Read<bool> lire = [endpoint, id] { return terminee(endpoint, id); };
    // The key holds the booking id, so each booking has its own end step, described to the user as
    // "la fin de la réservation de salle" and planned on its own fields.
    const Api::WriteOnce fin(
        Api::writeKey(endpoint, u"terminer_salle:%1"_s.arg(id)),
        Api::Evidence::present<bool>(lire, [](const bool &finie) { return finie; }),
        [endpoint, body] { return Api::write(endpoint, u"terminer_reservation_salle.php"_s, body); },
        {body, u"la fin de la réservation de salle"_s, Api::PlannedOn::itsFields()});
    co_return co_await fin.run();
}

QCoro::Task<bool> ParametresService::annulerReservationSalle(int id)
{
    // Cancelling uses the same ending script, with the status annulee.
    return _envoyer(u"terminer_reservation_salle.php"_s,
                    JsonBody().add(u"id", id).add(u"statut", u"annulee"_s));
}

// ---- Laundry articles ----

QCoro::Task<bool> ParametresService::initArticlesPressingDefaut()
{
    // Unlike _envoyer, this call is not wrapped in changing, and it waits up to
    // initArticlesTimeout.
    return Api::command(Api::endpoint(_auth), u"init_articles_pressing_defaut.php"_s, JsonBody().toJson(),
                        initArticlesTimeout);
}
