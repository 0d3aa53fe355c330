// A hotel's server that keeps what the money screens write (a folio's payments and state, the stays, the
// receivables and their settlements, a cash desk's period and closings, the conference bookings), so that
// a test can make one write go wrong (answered after the time-out, cut off, refused) and read back what the
// server holds in the end.
#pragma once

#include "support/fake_server.h"
#include "support/pannes_ecriture.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <QTest>

#include <chrono>
#include <functional>
#include <optional>

class MoneyHotel
{
public:
    // How one write goes wrong.
    using Panne = PannesEcriture::Panne;

    // The administrator who may authorise a credit.
    static inline const QString adminLogin = QStringLiteral("admin");
    static inline const QString adminMotPasse = QStringLiteral("secret");

    explicit MoneyHotel(FakeServer &server);

    // The ways every money write is put through by the tests, each with its row's name: answered after the
    // time-out, cut off after or before the server recorded it, refused.
    static QList<std::pair<QString, Panne>> pannesEssayees();
    // The rows of a test's data table over those ways, each with the dialog closed and opened again or
    // not: the columns "panne" and "rouvrir", one row a pair ("late", "late, reopened", ...).
    static void lignesPannesEtReouverture();
    // The rows of a test's data table over a write whose reply was lost and which is then checked
    // ("Vérifier"): the columns "panne" (Panne::CoupeeAvant, nothing recorded; Panne::Lente, recorded once
    // the client has read back: finish it with finirLesEcrituresLentes before the check), "attente" (the
    // seconds between the lost reply and the check, for a TestClock) and "issue" (what the check ends in, an
    // Api::WriteOutcome::Kind as int): an absence read back too soon stays unknown, one read back once the
    // server could have finished lets the write go again, a write the server shows is done.
    static void lignesVerification();
    // The rows of a test's data table over a creation (a booking, a check-in) whose outcome is left
    // unknown, then the user's next move: the columns "panne" (late: recorded only once the client has read
    // back; lost after recording; lost before; an HTTP 500 page after recording), "relectureEnPanne" (the
    // read-back right after the write fails too: use relectureEnPanne, so that every row starts unknown) and
    // "ensuite" (each of suites: "same input", "other room", "reopen", ...).
    static void lignesInconnuEtSuite(const QStringList &suites);
    // The rows of a test's data table over a guest's booking or check-in left unknown, then the desk's next
    // one (each of suites): the columns "precedente" (the earlier attempt "found" recorded, "absent", or
    // still "unknown"), "lecture" (what the desk did between: "no read" of the list that shows such writes,
    // the "list read" again, whose read settles it, or "list read, not settled": the list shows it while the
    // read that would settle it fails, see montrerSansRegler) and "suivante". Rows that need the earlier
    // attempt recorded (siEnregistree: a guest the server made a client of), and those of a list that shows
    // it without settling it, come only with "found".
    template <typename Suite>
    static void lignesLectureEtSuite(const QList<std::pair<const char *, Suite>> &suites,
                                     const std::function<bool(const Suite &)> &siEnregistree = {})
    {
        QTest::addColumn<QString>("precedente");
        QTest::addColumn<QString>("lecture");
        QTest::addColumn<Suite>("suivante");
        for (const QString &lecture : {QStringLiteral("no read"), QStringLiteral("list read"), sansRegler})
            for (const QString &precedente :
                 {QStringLiteral("found"), QStringLiteral("absent"), QStringLiteral("unknown")})
                for (const auto &[nom, suivante] : suites) {
                    const bool enregistreeSeulement =
                        lecture == sansRegler || (siEnregistree && siEnregistree(suivante));
                    if (precedente != QStringLiteral("found") && enregistreeSeulement)
                        continue;
                    QTest::addRow("%s, %s, %s", qPrintable(precedente), qPrintable(lecture), nom)
                        << precedente << lecture << suivante;
                }
    }
    static inline const QString sansRegler = QStringLiteral("list read, not settled");
    // The next read of script gives rows, and the one after it fails: a list that shows a write left unknown
    // while the read that would settle it cannot.
    void montrerSansRegler(const QString &script, const QJsonArray &rows);
    // What a list read again says of the earlier attempt it settled (precedente "found" or "absent"), as
    // messageColoured gives it.
    static QString reglee(const QString &precedente, const QString &libelle);

    // The rang-th write to script (1 for the next) goes wrong that way; the others are answered.
    void panne(const QString &script, Panne panne, int rang = 1);
    // The next n reads of script fail (a PHP error page).
    void lecturesEnPanne(const QString &script, int n);
    // Every read of script fails until the test lifts it (lecturesRetablies): what a test decides does not
    // hang on which read comes first (the screen's own, or a write's read-back).
    void lecturesEnPanneJusquaLevee(const QString &script) { _lecturesCoupees.insert(script); }
    void lecturesRetablies(const QString &script) { _lecturesCoupees.remove(script); }
    // When the rang-th write to ecriture arrives, the next n reads of lecture fail (the read-back of a
    // write whose reply was lost).
    void relectureEnPanne(const QString &ecriture, int rang, const QString &lecture, int n);
    // How late a late reply comes: after the longest time-out of the money writes, at the test's scale.
    static std::chrono::milliseconds retard() { return PannesEcriture::retard(); }

    // The writes left to a slow script (Panne::Lente) are recorded now, as the script finishes.
    void finirLesEcrituresLentes();

    // What the server holds (read and changed by the tests freely).
    QJsonObject folio;           // one reservation's folio: "lignes", "paiements", "statut"
    int folioReservationId = 42; // the reservation it belongs to
    QJsonArray sejours;
    QJsonArray creances;
    QJsonObject hotel;             // the settings' "hotel" object
    QHash<int, QString> statuts;   // reservation id → status set by the check-out
    QJsonArray reservationsSalles; // the conference bookings (a new one overlapping another of its room: 409)
    QJsonArray reservations;       // the room bookings, each with its deposit
    QJsonObject periode;           // the cash desk's open period ("data" of get_caisse_arret)
    QHash<QString, QJsonObject>
        periodes;      // another department's own period, by code (the others share periode)
    QJsonArray arrets; // the closings, latest first, each with its department ("service")
    // A sale taken by a department's till: one more transaction of its open period.
    void vendre(const QString &service, double montant, const QString &mode);
    // The server lists no instalments with its receivables ("reglements"): only what is settled shows.
    bool reglementsNonListes = false;
    QJsonArray chambresLibres; // the rooms a walk-in is offered
    QJsonArray clients;
    // The restaurant (get_restauration.php, and its orders in the history), the laundry's orders
    // (get_pressing.php: a change of status sets it, with the payment mode at delivery, and a second
    // delivery is refused) and the rooms occupied now (the stay of room 12 owns the folio). The folio's lines
    // carry no posting reference: the client must not rely on one.
    QJsonArray tablesRestaurant;
    QJsonArray commandesRestaurant;
    QJsonArray menuRestaurant;
    QJsonArray commandesPressing;
    QJsonArray chambresOccupees;
    // The folios of the other stays, by reservation id. A charge posted to a room goes to the folio of the
    // stay that holds it in chambresOccupees now (folio for folioReservationId, else one of these, made
    // when first charged), as the server posts to whoever is in the room; it is refused when no stay holds
    // the room.
    QHash<int, QJsonObject> autresFolios;
    // The room changes hands: the stay that held it leaves, and reservationId checks in (none: it stays
    // empty).
    void changerDeSejour(const QString &chambre, std::optional<int> reservationId,
                         const QString &clientNom = QStringLiteral("DIALLO"));
    // The stay of reservationId moves to another room (same guest, same folio); the room it held is left
    // empty.
    void changerDeChambre(int reservationId, const QString &chambre);
    // The pool's entries, the games and their bookings (get_loisirs.php): an exit or a session's end sets
    // the record's status and mode, and is refused on a record already settled; a new entry or booking is
    // kept under a new id.
    QJsonArray accesPiscine;
    QJsonArray equipementsLoisirs;
    QJsonArray reservationsLoisirs;
    // The scripts whose success reply carries no "id", though the record they make has one.
    QSet<QString> sansIdDansLaReponse;

    // The records of one kind the server holds.
    QJsonArray paiements() const { return folio.value(QStringLiteral("paiements")).toArray(); }
    int nombre(const QJsonArray &rows, const QString &key, const QJsonValue &value) const;
    // The folio's lines of that type.
    QJsonArray lignesFolio(const QString &type) const;
    // The lines of that type on the folio of a stay (folio's for folioReservationId).
    QJsonArray lignesFolio(const QString &type, int reservationId) const;
    QJsonObject commandeRestaurant(int id) const;
    QJsonObject commandePressing(int id) const;
    QJsonObject accesPiscineDe(int id) const;
    QJsonObject reservationLoisir(int id) const;

private:
    FakeReply ecrire(const QString &script, const RecordedRequest &request);
    FakeReply lire(const QString &script, const QJsonValue &data);
    // The guest of a booking or check-in body: the client of the register it names ("client_id"), else a
    // new client made of its fields (prefixe + "nom", "prenom", "nationalite", and the two keys given), as
    // the hotel's server creates the client of a new guest.
    QJsonObject clientDe(const QJsonObject &corps, const QString &prefixe, const QString &cleTelephone,
                         const QString &clePiece);
    bool enregistrer(const QString &script, const RecordedRequest &request, QString *refus);
    int nouvelId() { return ++_dernierId; }
    QJsonObject &periodeDe(const QString &service);

    FakeServer &_server;
    PannesEcriture _pannes;
    QHash<QString, int> _lecturesEnPanne;
    QSet<QString> _lecturesCoupees;
    struct Relecture
    {
        QString ecriture;
        int rang;
        QString lecture;
        int n;
    };
    QList<Relecture> _relectures;
    int _dernierId = 1000;
    QList<RecordedRequest> _lentes;
};
