// The demo hotel through one working day, with the server's bookkeeping behind the screens' money: each
// booking, check-in and check-out; a folio per stay whose lines follow the postings (a line per posting,
// keeping no posting reference, as the protocol's folio line) and whose payments follow the payments; the
// restaurant's orders and tables, the laundry's orders, the pool's entries; the receivables; and per
// department the open period of its cash desk, whose transactions are the payments that department took, and
// its closings.
//
// What it keeps lives in the demo's files, so that every read the demo serves shows it. The day starts with
// the dining room, the laundry and the pool empty and every cash desk closed the night before. A write can be
// made to go wrong once (PannesEcriture): answered 500, its reply lost after it was recorded, or refused.
#pragma once

#include "support/demo_hotel.h"
#include "support/pannes_ecriture.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <functional>

class DayHotel
{
public:
    // The room the day's guest takes: added to the demo's rooms.
    static inline const QString chambreDuJour = QStringLiteral("12");
    static constexpr double tarifChambreDuJour = 25000;

    // The day is the date of now; the cash desks were closed at dernierArret.
    DayHotel(const QDateTime &maintenant, const QDateTime &dernierArret);

    DemoHotel &demo() { return _demo; }
    const DemoHotel &demo() const { return _demo; }
    FakeServer &server() { return _demo.server(); }
    QString url() const { return _demo.url(); }
    // The login and password of the administrator who signs in and authorises credit.
    QString adminLogin() const;
    QString motDePasse() const { return _demo.password(); }

    // The next write to script goes wrong that way.
    void panne(const QString &script, PannesEcriture::Panne panne) { _pannes.prevoir(script, panne); }
    int ecritures(const QString &script) const { return _pannes.ecritures(script); }
    // The writes left to a slow script (PannesEcriture::Panne::Lente) are recorded now, as it finishes.
    void finirLesEcrituresLentes();

    // What the server holds.
    QJsonObject reservation(int id) const;
    // The reservations of a room, in the order they were made.
    QJsonArray reservationsDe(const QString &chambreNumero) const;
    QJsonObject chambre(const QString &numero) const;
    QJsonObject folioDe(int reservationId) const; // empty when the stay has none
    QJsonObject sejourDe(int reservationId) const;
    QJsonArray creancesDe(const QString &service, int referenceId) const;
    QJsonArray commandesRestaurant() const;
    QJsonObject commandeRestaurant(int id) const;
    QJsonArray commandesPressing() const;
    QJsonArray entreesPiscine() const;
    // The open period of a department's cash desk, as get_caisse_arret.php gives it.
    QJsonObject periode(const QString &service) const;
    // The department's closings made today, latest first.
    QJsonArray arretsDuJour(const QString &service) const;

private:
    using Ecriture = std::function<FakeReply(const QJsonObject &)>;
    // Routes a write through the fault plan to its bookkeeping.
    void ecriture(const QString &script, Ecriture enregistrer);
    void commencerLaJournee(const QDateTime &dernierArret);
    void routerHebergement();
    void routerFolios();
    void routerRestaurant();
    void routerPressing();
    void routerPiscine();
    void routerCaisse();

    FakeReply reserver(const QJsonObject &corps);
    FakeReply changerStatutReservation(const QJsonObject &corps);
    void ouvrirSejour(const QJsonObject &reservation);

    // One payment taken by a department: a transaction of its open period.
    void encaisser(const QString &service, double montant, const QString &mode, const QString &reference);

    // A list of the demo's files ("restauration"/"commandes"), and the same list written back.
    QJsonArray liste(const QString &fichier, const QString &cle = {}) const;
    void garder(const QString &fichier, const QString &cle, const QJsonArray &lignes);
    // Changes the row of that id in place; false when there is none.
    bool modifier(const QString &fichier, const QString &cle, qint64 id,
                  const std::function<void(QJsonObject &)> &changer);
    QString maintenant() const;
    QJsonObject hotel() const;
    int nouvelId(int &compteur) { return ++compteur; }

    DemoHotel _demo;
    PannesEcriture _pannes;
    QList<std::function<void()>> _lentes;
    QHash<QString, QJsonObject> _periodes; // department → its open period
    QSet<qint64> _arretsDuJour;            // the closings made today, among the demo's older ones
    // Ids from a range of their own per kind, so that an id carried to the wrong place shows.
    int _reservations = 5000, _sejours = 6000, _folios = 7000, _lignesFolio = 7500, _paiements = 7800,
        _commandes = 8000, _lignesCommande = 8500, _pressing = 9000, _lignesPressing = 9200, _acces = 9500,
        _creances = 9700, _arrets = 9900, _transactions = 9950;
};
