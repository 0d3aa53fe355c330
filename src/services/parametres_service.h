// The settings scripts of the hotel's server: hotel configuration and logo, pool tariffs, users,
// and the catalogues of the settings (room types, rooms, conference rooms and their bookings,
// restaurant tables, waiters and menu articles, housekeeping staff, laundry articles, games).
#pragma once

#include "base/json_body.h"
#include "models/article_pressing.h"
#include "models/chambre_param.h"
#include "models/config_hotel.h"
#include "models/jeu_hotel.h"
#include "models/personnel_hk.h"
#include "models/restaurant.h"
#include "models/restaurant_param.h"
#include "models/salle_conference.h"
#include "models/utilisateur_hotel.h"
#include "services/aggregate_fetch.h"
#include "services/api_client.h"
#include "services/catalogue.h"
#include "services/creation_once.h"
#include "services/write_once.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class AuthService;

// Getters that read the settings aggregate ("get_parametres.php") share one request while it runs
// and for 200 ms after it ends, on this object only. Every operation copies what it needs from the
// session before it first waits, so a service may go away while its requests run.
// What a conference check-in did: the booking started (or not), and its room marked occupied (or not:
// refused, or no reply), each told apart so that a started booking is never reported as failed.
struct DemarrageSalle
{
    bool seanceDemarree = false;
    bool salleOccupee = false;
};

class ParametresService : private Catalogues
{
public:
    explicit ParametresService(AuthService &auth);

    // ---- Hotel configuration, logo, pool tariffs ----

    // The default record when the aggregate cannot be read: a screen that saves the configuration
    // back must use lireConfig() instead, so as not to write defaults over the real settings.
    QCoro::Task<ConfigHotel> getConfig();
    // The configuration as the server holds it, or nothing when the aggregate could not be read.
    // Both raise RecordError when the aggregate's "hotel" is malformed.
    QCoro::Task<std::optional<ConfigHotel>> lireConfig();
    QCoro::Task<bool> sauvegarderConfig(ConfigHotel config);
    // The new logo's address, or nothing.
    QCoro::Task<std::optional<QString>> uploadLogo(QByteArray octets, QString nomFichier);
    QCoro::Task<bool> supprimerLogo();
    // 0 / 5000 / 5000 on any failure.
    QCoro::Task<TarifPiscine> getTarifsPiscine();
    // The tariffs as the server holds them, or nothing when they could not be read.
    QCoro::Task<std::optional<TarifPiscine>> lireTarifsPiscine();
    QCoro::Task<bool> sauvegarderTarifsPiscine(TarifPiscine tarifs);

    // ---- Users ----

    // Empty when the aggregate cannot be read; raises RecordError when it is malformed.
    QCoro::Task<QList<UtilisateurHotel>> getUtilisateurs() { return read(_utilisateurs); }
    // No "mot_de_passe" is sent when motDePasse is nothing.
    QCoro::Task<bool> sauvegarderUtilisateur(UtilisateurHotel utilisateur, std::optional<QString> motDePasse);
    QCoro::Task<bool> supprimerUtilisateur(int id) { return remove(_utilisateurs, id); }

    // ---- Room types and rooms ----

    QCoro::Task<QList<TypeChambre>> getTypeChambres() { return read(_typesChambre); }
    QCoro::Task<QList<ChambreParam>> getChambres() { return read(_chambres); }
    QCoro::Task<bool> sauvegarderTypeChambre(TypeChambre type) { return save(_typesChambre, type); }
    QCoro::Task<bool> supprimerTypeChambre(int id) { return remove(_typesChambre, id); }
    QCoro::Task<bool> initTypesDefaut();
    // True, or Api::ServerError carrying the server's message for the room dialog.
    QCoro::Task<bool> sauvegarderChambre(ChambreParam chambre) { return save(_chambres, chambre); }
    QCoro::Task<bool> supprimerChambre(int id) { return remove(_chambres, id); }

    // ---- Conference rooms and their bookings ----

    QCoro::Task<QList<SalleConference>> getSallesConference() { return read(_salles); }
    QCoro::Task<bool> sauvegarderSalle(SalleConference salle) { return save(_salles, salle); }
    QCoro::Task<bool> supprimerSalle(int id) { return remove(_salles, id); }
    QCoro::Task<QList<ReservationSalle>> getReservationsSalles();
    // The new booking's id, or nothing; Api::ServerError when the slot is taken ("Créneau déjà
    // réservé" unless the server says more), on a time-out, a failed connection or a reply that is
    // not JSON.
    QCoro::Task<std::optional<int>> creerReservationSalle(ReservationSalle reservation);
    // The same booking made once (creation_once.h): it carries a deposit. A taken slot (409) is refused
    // with the server's words or "Créneau déjà réservé"; a reply that never came, a 5xx or one that does
    // not read or names no id is decided on the bookings read back, by one that was not listed before the
    // first attempt, of this hall, client, period and price. The attempt is kept under the client
    // (cleReservationSalle: one key however the name is typed), not the hall or the period: the same
    // client's next booking checks it first and sends nothing while it stays unknown; found, it stands
    // only for the same booking, with its id, planned on the same bookings of the client as the desk was
    // shown them (montrees: the bookings tab, or the client's bookings read again since), and another is
    // told what the server recorded, not sent. The same booking planned on a list that shows the earlier
    // one is another booking, and goes.
    QCoro::Task<Api::Creation> creerReservationSalleUneFois(ReservationSalle reservation,
                                                            QList<ReservationSalle> montrees = {});
    QString cleReservationSalle(const ReservationSalle &reservation) const;
    // The keys of every client's conference booking begin with it: a list of bookings read again settles
    // those left unknown (TabPage::settlesWritesUnder).
    QString prefixeReservationsSalles() const;
    // A booking of this client has an outcome still unknown, not yet seen absent (this dialog's, or one
    // closed since): the dialog offers only to check it.
    bool reservationSalleEnAttente(const ReservationSalle &reservation) const;
    // Checks the booking left unknown for the client, for this one planned on montrees, sending nothing:
    // another booking of the client found recorded (or planned on other bookings) is said so, never done.
    QCoro::Task<Api::Creation> verifierReservationSalle(ReservationSalle reservation,
                                                        QList<ReservationSalle> montrees = {});
    // The bookings of the client of reservation (however typed) as the server lists them now; nothing when
    // the read failed.
    QCoro::Task<std::optional<QList<ReservationSalle>>>
    lireReservationsSallesDuClient(ReservationSalle reservation);
    // "id" followed by the changes, in their order; "Erreur serveur" when no reply could be read.
    QCoro::Task<Api::Resultat> modifierReservationSalle(int id, JsonBody changements);
    // Check-in: the booking goes "en_cours", then its room "occupee"; what happened to each of the two.
    QCoro::Task<DemarrageSalle> demarrerReservationSalle(int id, int salleId);
    // Check-out: "id" followed by the settlement fields, in their order.
    QCoro::Task<bool> terminerReservationSalle(int id, JsonBody champs);
    // The same end made once (see write_once.h): a booking already "terminee" is not ended again, and a
    // lost reply is decided on the bookings read back.
    QCoro::Task<Api::WriteOutcome> terminerReservationSalleUneFois(int id, JsonBody champs);
    // One booking as the server holds it now: nothing when the read failed, an empty inner value when
    // the server no longer lists it.
    QCoro::Task<std::optional<std::optional<ReservationSalle>>> lireReservationSalle(int id);
    QCoro::Task<bool> annulerReservationSalle(int id);

    // ---- Restaurant tables, waiters and menu articles ----

    QCoro::Task<QList<TableParam>> getTablesRestaurant() { return read(_tables); }
    QCoro::Task<bool> sauvegarderTableRestaurant(TableParam table) { return save(_tables, table); }
    QCoro::Task<bool> supprimerTableRestaurant(int id) { return remove(_tables, id); }
    QCoro::Task<QList<ServeurRestaurant>> getServeursRestaurant() { return read(_serveurs); }
    QCoro::Task<bool> sauvegarderServeur(ServeurRestaurant serveur) { return save(_serveurs, serveur); }
    QCoro::Task<bool> supprimerServeur(int id) { return remove(_serveurs, id); }
    QCoro::Task<QList<Article>> getArticlesRestaurant() { return read(_articles); }
    QCoro::Task<bool> sauvegarderArticle(Article article) { return save(_articles, article); }
    QCoro::Task<bool> supprimerArticle(int id) { return remove(_articles, id); }

    // ---- Housekeeping staff, laundry articles, games ----

    QCoro::Task<QList<PersonnelHK>> getPersonnelHK() { return read(_personnelHK); }
    QCoro::Task<bool> sauvegarderPersonnelHK(PersonnelHK personnel) { return save(_personnelHK, personnel); }
    QCoro::Task<bool> supprimerPersonnelHK(int id) { return remove(_personnelHK, id); }
    QCoro::Task<QList<ArticlePressing>> getArticlesPressing() { return read(_pressing); }
    QCoro::Task<bool> sauvegarderArticlePressing(ArticlePressing article) { return save(_pressing, article); }
    QCoro::Task<bool> supprimerArticlePressing(int id) { return remove(_pressing, id); }
    // The server replaces the laundry articles by its default list.
    QCoro::Task<bool> initArticlesPressingDefaut();
    QCoro::Task<QList<JeuHotel>> getJeuxHotel() { return read(_jeux); }
    QCoro::Task<bool> sauvegarderJeu(JeuHotel jeu) { return save(_jeux, jeu); }
    QCoro::Task<bool> supprimerJeu(int id) { return remove(_jeux, id); }

private:
    QCoro::Task<bool> _envoyer(QString script, const JsonBody &body);

    // Where each catalogue is listed, saved and deleted, and what a save sends.
    static const Catalogue<UtilisateurHotel> _utilisateurs;
    static const Catalogue<TypeChambre> _typesChambre;
    static const Catalogue<ChambreParam> _chambres;
    static const Catalogue<SalleConference> _salles;
    static const Catalogue<TableParam> _tables;
    static const Catalogue<ServeurRestaurant> _serveurs;
    static const Catalogue<Article> _articles;
    static const Catalogue<PersonnelHK> _personnelHK;
    static const Catalogue<ArticlePressing> _pressing;
    static const Catalogue<JeuHotel> _jeux;

    AuthService &_auth;
    AggregateFetch _aggregate;
};
