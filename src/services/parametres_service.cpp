// The settings scripts of the hotel's server: hotel configuration and logo, pool tariffs, users,
// and the catalogues of the settings.
#include "services/parametres_service.h"

#include "base/json_fields.h"
#include "services/auth_service.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkRequest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {
constexpr auto uploadTimeout = 15s;
constexpr auto initArticlesTimeout = 10s;

// A record not yet on the server is saved with "id" null.
std::optional<int> idOuNull(int id)
{
    return id >= 1 ? std::optional(id) : std::nullopt;
}

int drapeau(bool valeur)
{
    return valeur ? 1 : 0;
}

// The file name as a multipart header carries it: a quote or a line break in it must not end the
// header or add one, so they are percent-encoded as browsers do.
QByteArray nomDeFichierSur(const QString &nomFichier)
{
    QByteArray nom = nomFichier.toUtf8();
    nom.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return nom;
}

QHttpMultiPart *partieLogo(const QByteArray &octets, const QString &nomFichier)
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart fichier;
    fichier.setHeader(
        QNetworkRequest::ContentDispositionHeader,
        QByteArray("form-data; name=\"logo\"; filename=\"" + nomDeFichierSur(nomFichier) + '"'));
    fichier.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    fichier.setBody(octets);
    multiPart->append(fichier);
    return multiPart;
}
} // namespace

ParametresService::ParametresService(AuthService &auth)
    : _auth(auth)
    , _pendingFetch(u"get_parametres.php"_s)
{}

QCoro::Task<std::optional<QJsonObject>> ParametresService::_getData()
{
    return _pendingFetch.data(Api::endpoint(_auth));
}

template <typename Record> QCoro::Task<QList<Record>> ParametresService::_lireAgregat(QLatin1StringView cle)
{
    const auto data = co_await _getData();
    if (!data)
        co_return QList<Record>{};
    co_return Api::readStrict<Record>(data->value(cle), cle);
}

template <typename Record> QCoro::Task<QList<Record>> ParametresService::_lireListe(QString script)
{
    return Api::readList<Record>(Api::endpoint(_auth), std::move(script));
}

QCoro::Task<bool> ParametresService::_envoyer(QString script, const JsonBody &body)
{
    return Api::command(Api::endpoint(_auth), std::move(script), body.toJson());
}

QCoro::Task<bool> ParametresService::_supprimer(QString script, int id)
{
    return _envoyer(std::move(script), JsonBody().add(u"id", id));
}

// ---- Hotel configuration, logo, pool tariffs ----

QCoro::Task<std::optional<ConfigHotel>> ParametresService::lireConfig()
{
    const QString serverUrl = _auth.serverUrl();
    const auto data = co_await _getData();
    if (!data)
        co_return std::nullopt;
    co_return ConfigHotel::fromJson(JsonFields::object(*data, "hotel"_L1), serverUrl);
}

QCoro::Task<ConfigHotel> ParametresService::getConfig()
{
    auto config = co_await lireConfig();
    co_return config ? std::move(*config) : ConfigHotel{};
}

QCoro::Task<bool> ParametresService::sauvegarderConfig(ConfigHotel c)
{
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
    return _envoyer(u"save_hotel.php"_s, body);
}

QCoro::Task<std::optional<QString>> ParametresService::uploadLogo(QByteArray octets, QString nomFichier)
{
    const Api::HttpReply reply = co_await Api::upload(Api::endpoint(_auth), u"upload_logo_hotel.php"_s,
                                                      partieLogo(octets, nomFichier), uploadTimeout);
    // The upload script's HTTP status is not reliable: its JSON alone says whether the logo was kept.
    const auto o = reply.readable(Api::SuccessTest::StatusAlone);
    if (!o || o->value(u"status") != u"success"_s)
        co_return std::nullopt;
    const QJsonValue url = o->value(u"url");
    co_return url.isString() ? std::optional(url.toString()) : std::nullopt;
}

QCoro::Task<bool> ParametresService::supprimerLogo()
{
    return _envoyer(u"delete_logo_hotel.php"_s, JsonBody());
}

QCoro::Task<TarifPiscine> ParametresService::getTarifsPiscine()
{
    const auto tarifs =
        co_await Api::readOne<TarifPiscine>(Api::endpoint(_auth), u"get_tarifs_piscine.php"_s);
    co_return tarifs.value_or(TarifPiscine{});
}

QCoro::Task<bool> ParametresService::sauvegarderTarifsPiscine(TarifPiscine tarifs)
{
    return _envoyer(u"save_tarifs_piscine.php"_s, JsonBody()
                                                      .add(u"tarif_resident", tarifs.tarifResident)
                                                      .add(u"tarif_externe", tarifs.tarifExterne)
                                                      .add(u"tarif_groupe", tarifs.tarifGroupe));
}

// ---- Users ----

QCoro::Task<QList<UtilisateurHotel>> ParametresService::getUtilisateurs()
{
    return _lireAgregat<UtilisateurHotel>("utilisateurs"_L1);
}

QCoro::Task<bool> ParametresService::sauvegarderUtilisateur(UtilisateurHotel u,
                                                            std::optional<QString> motDePasse)
{
    QJsonArray permissions;
    for (const int module : u.permissions)
        permissions.append(module);
    JsonBody body;
    body.add(u"id", u.id)
        .add(u"nom", u.nom)
        .add(u"prenom", u.prenom)
        .add(u"login", u.login)
        .add(u"role", u.roleEnvoye())
        .add(u"actif", drapeau(u.actif))
        .add(u"permissions", QJsonValue(permissions));
    if (motDePasse)
        body.add(u"mot_de_passe", *motDePasse);
    return _envoyer(u"save_utilisateur.php"_s, body);
}

QCoro::Task<bool> ParametresService::supprimerUtilisateur(int id)
{
    return _supprimer(u"delete_utilisateur.php"_s, id);
}

// ---- Room types and rooms ----

QCoro::Task<QList<TypeChambre>> ParametresService::getTypeChambres()
{
    return _lireAgregat<TypeChambre>("types_chambres"_L1);
}

QCoro::Task<QList<ChambreParam>> ParametresService::getChambres()
{
    return _lireAgregat<ChambreParam>("chambres"_L1);
}

QCoro::Task<bool> ParametresService::sauvegarderTypeChambre(TypeChambre t)
{
    return _envoyer(u"save_type_chambre.php"_s, JsonBody()
                                                    .add(u"id", idOuNull(t.id))
                                                    .add(u"code", t.code)
                                                    .add(u"nom", t.nom)
                                                    .add(u"capacite", t.capacite)
                                                    .add(u"tarif_base", t.tarifBase)
                                                    .add(u"tarif_weekend", t.tarifWeekend)
                                                    .add(u"tarif_haute_saison", t.tarifHauteSaison)
                                                    .add(u"description", t.description));
}

QCoro::Task<bool> ParametresService::supprimerTypeChambre(int id)
{
    return _supprimer(u"delete_type_chambre.php"_s, id);
}

QCoro::Task<bool> ParametresService::initTypesDefaut()
{
    return _envoyer(u"init_types_defaut.php"_s, JsonBody());
}

QCoro::Task<bool> ParametresService::sauvegarderChambre(ChambreParam c)
{
    const JsonBody body = JsonBody()
                              .add(u"id", idOuNull(c.id))
                              .add(u"numero", c.numero)
                              .add(u"etage", c.etage)
                              .add(u"type", c.type)
                              .add(u"capacite", c.capacite)
                              .add(u"tarif_base", c.tarifBase)
                              .add(u"statut", c.statut)
                              .add(u"description", c.description);
    return Api::commandOrThrow(Api::endpoint(_auth), u"save_chambre.php"_s, body.toJson());
}

QCoro::Task<bool> ParametresService::supprimerChambre(int id)
{
    return _supprimer(u"delete_chambre.php"_s, id);
}

// ---- Conference rooms and their bookings ----

QCoro::Task<QList<SalleConference>> ParametresService::getSallesConference()
{
    return _lireListe<SalleConference>(u"get_salles_conference.php"_s);
}

QCoro::Task<bool> ParametresService::sauvegarderSalle(SalleConference s)
{
    return _envoyer(u"save_salle_conference.php"_s, JsonBody()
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
                                                        .add(u"description", s.description));
}

QCoro::Task<bool> ParametresService::supprimerSalle(int id)
{
    return _supprimer(u"delete_salle_conference.php"_s, id);
}

QCoro::Task<QList<ReservationSalle>> ParametresService::getReservationsSalles()
{
    return _lireListe<ReservationSalle>(u"get_reservations_salles.php"_s);
}

QCoro::Task<std::optional<int>> ParametresService::creerReservationSalle(ReservationSalle r)
{
    const QByteArray body = JsonBody()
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
    // A time-out or a failed connection raises; an HTTP reply is judged below.
    const Api::HttpReply reply =
        co_await Api::postOrThrow(Api::endpoint(_auth), u"reserver_salle_conference.php"_s, body);
    if (reply.status != 200 && reply.status != 409)
        co_return std::nullopt;

    const auto text = reply.text();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.value_or(QString()).toUtf8(), &error);
    if (!text || error.error != QJsonParseError::NoError)
        throw Api::ServerError(u"Réponse invalide du serveur"_s);
    if (!doc.isObject())
        co_return std::nullopt;
    const QJsonObject o = doc.object();

    if (reply.status == 409) {
        // Another booking overlaps this one; the server says which when it can.
        const QJsonValue message = o.value(u"message");
        throw Api::ServerError(message.isString() ? message.toString() : u"Créneau déjà réservé"_s);
    }
    if (o.value(u"status") != u"success"_s)
        co_return std::nullopt;
    co_return JsonFields::wholeOrNothing(o, "id"_L1);
}

QCoro::Task<Api::Resultat> ParametresService::modifierReservationSalle(int id, JsonBody changements)
{
    return Api::result(Api::endpoint(_auth), u"modifier_reservation_salle.php"_s,
                       JsonBody().add(u"id", id).merge(changements).toJson(), Api::SuccessTest::AnyHttp200,
                       u"Erreur serveur"_s);
}

QCoro::Task<bool> ParametresService::demarrerReservationSalle(int id, int salleId)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const Api::HttpReply debut =
        co_await Api::post(endpoint, u"terminer_reservation_salle.php"_s,
                           JsonBody().add(u"id", id).add(u"statut", u"en_cours"_s).toJson());
    if (!debut.isSuccess())
        co_return false;
    // The room's new status is not checked: the booking has started either way.
    const Api::HttpReply salle =
        co_await Api::post(endpoint, u"changer_statut_salle.php"_s,
                           JsonBody().add(u"salle_id", salleId).add(u"statut", u"occupee"_s).toJson());
    co_return salle.reached;
}

QCoro::Task<bool> ParametresService::terminerReservationSalle(int id, JsonBody champs)
{
    return _envoyer(u"terminer_reservation_salle.php"_s, JsonBody().add(u"id", id).merge(champs));
}

QCoro::Task<bool> ParametresService::annulerReservationSalle(int id)
{
    return _envoyer(u"terminer_reservation_salle.php"_s,
                    JsonBody().add(u"id", id).add(u"statut", u"annulee"_s));
}

// ---- Restaurant tables, waiters and menu articles ----

QCoro::Task<QList<TableParam>> ParametresService::getTablesRestaurant()
{
    return _lireListe<TableParam>(u"get_tables_restaurant.php"_s);
}

QCoro::Task<bool> ParametresService::sauvegarderTableRestaurant(TableParam t)
{
    return _envoyer(u"save_table_restaurant.php"_s, JsonBody()
                                                        .add(u"id", idOuNull(t.id))
                                                        .add(u"numero", t.numero)
                                                        .add(u"capacite", t.capacite)
                                                        .add(u"zone", t.zone)
                                                        .add(u"statut", t.statut));
}

QCoro::Task<bool> ParametresService::supprimerTableRestaurant(int id)
{
    return _supprimer(u"delete_table_restaurant.php"_s, id);
}

QCoro::Task<QList<ServeurRestaurant>> ParametresService::getServeursRestaurant()
{
    return _lireListe<ServeurRestaurant>(u"get_serveurs_restaurant.php"_s);
}

QCoro::Task<bool> ParametresService::sauvegarderServeur(ServeurRestaurant s)
{
    return _envoyer(u"save_serveur_restaurant.php"_s, JsonBody()
                                                          .add(u"id", idOuNull(s.id))
                                                          .add(u"nom", s.nom)
                                                          .add(u"telephone", s.telephone)
                                                          .add(u"actif", drapeau(s.actif)));
}

QCoro::Task<bool> ParametresService::supprimerServeur(int id)
{
    return _supprimer(u"delete_serveur_restaurant.php"_s, id);
}

QCoro::Task<QList<Article>> ParametresService::getArticlesRestaurant()
{
    return _lireListe<Article>(u"get_articles_restaurant.php"_s);
}

QCoro::Task<bool> ParametresService::sauvegarderArticle(Article a)
{
    return _envoyer(u"save_article_restaurant.php"_s, JsonBody()
                                                          .add(u"id", idOuNull(a.id))
                                                          .add(u"nom", a.nom)
                                                          .add(u"categorie", a.categorie)
                                                          .add(u"prix_vente", a.prixVente)
                                                          .add(u"disponible", drapeau(a.disponible))
                                                          .add(u"description", a.description)
                                                          .add(u"stock_produit_id", a.stockProduitId));
}

QCoro::Task<bool> ParametresService::supprimerArticle(int id)
{
    return _supprimer(u"delete_article_restaurant.php"_s, id);
}

// ---- Housekeeping staff, laundry articles, games ----

QCoro::Task<QList<PersonnelHK>> ParametresService::getPersonnelHK()
{
    return _lireListe<PersonnelHK>(u"get_agents_hk.php"_s);
}

QCoro::Task<bool> ParametresService::sauvegarderPersonnelHK(PersonnelHK p)
{
    return _envoyer(u"save_personnel_hk.php"_s, JsonBody()
                                                    .add(u"id", idOuNull(p.id))
                                                    .add(u"nom", p.nom)
                                                    .add(u"prenom", p.prenom)
                                                    .add(u"telephone", p.telephone)
                                                    .add(u"actif", drapeau(p.actif))
                                                    .add(u"specialite", p.specialite));
}

QCoro::Task<bool> ParametresService::supprimerPersonnelHK(int id)
{
    return _supprimer(u"delete_personnel_hk.php"_s, id);
}

QCoro::Task<QList<ArticlePressing>> ParametresService::getArticlesPressing()
{
    return _lireListe<ArticlePressing>(u"get_articles_pressing.php"_s);
}

QCoro::Task<bool> ParametresService::sauvegarderArticlePressing(ArticlePressing a)
{
    return _envoyer(u"save_article_pressing.php"_s, JsonBody()
                                                        .add(u"id", idOuNull(a.id))
                                                        .add(u"nom", a.nom)
                                                        .add(u"categorie", a.categorie)
                                                        .add(u"tarif_lavage", a.tarifLavage)
                                                        .add(u"tarif_repassage", a.tarifRepassage)
                                                        .add(u"tarif_pressing", a.tarifPressing)
                                                        .add(u"tarif_nettoyage_sec", a.tarifNettoyageSec)
                                                        .add(u"actif", drapeau(a.actif)));
}

QCoro::Task<bool> ParametresService::supprimerArticlePressing(int id)
{
    return _supprimer(u"delete_article_pressing.php"_s, id);
}

QCoro::Task<bool> ParametresService::initArticlesPressingDefaut()
{
    return Api::command(Api::endpoint(_auth), u"init_articles_pressing_defaut.php"_s, JsonBody().toJson(),
                        initArticlesTimeout);
}

QCoro::Task<QList<JeuHotel>> ParametresService::getJeuxHotel()
{
    return _lireListe<JeuHotel>(u"get_jeux_hotel.php"_s);
}

QCoro::Task<bool> ParametresService::sauvegarderJeu(JeuHotel j)
{
    return _envoyer(u"save_jeu_hotel.php"_s, JsonBody()
                                                 .add(u"id", idOuNull(j.id))
                                                 .add(u"nom", j.nom)
                                                 .add(u"type", j.type)
                                                 .add(u"tarif_heure", j.tarifHeure)
                                                 .add(u"description", j.description)
                                                 .add(u"actif", drapeau(j.actif)));
}

QCoro::Task<bool> ParametresService::supprimerJeu(int id)
{
    return _supprimer(u"delete_jeu_hotel.php"_s, id);
}
