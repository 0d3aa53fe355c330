// Module 6: pool entries, game-room bookings and their histories. The screen reads the pool entries, the
// games, their bookings, the pool's tariffs and the hotel's identity once; it records a pool entry or a
// game booking through the dialog of its tab, settles a visitor's exit or the end of a game session,
// patches its lists with what the server accepted, and offers the ticket. An entry and a booking are money
// recorded once (the service's "UneFois" writes); a settlement, with its posting to a room, is a run of
// the session (LoisirstService::reglerSortie), which ends whatever becomes of the screen: the screen made
// anew lists what is still out or owed above its tabs and offers only a check or the missing step (an
// amount whose guest had left before its posting: its confirmation by a user with the right); the card
// of a record whose settlement the session holds says so and offers nothing. An entry or a booking made at
// the desk is settled under the id the server gave it: until the desk knows that id, its card offers
// nothing either. A booking whose outcome is not known yet leaves its game's card "en cours
// d'enregistrement…" until a check decides it; a session comes into "Sessions en cours" when its hour
// comes, whether or not the tab was left (EtatsCartes holds what the cards say). A read again that fails
// keeps what the screen held: no failed read stands for an empty list, the default tariffs or the default
// identity.
#pragma once

#include "models/config_hotel.h"
#include "models/loisirs.h"
#include "screens/loisirs/tickets/ticket_dialog.h"
#include "screens/shell/module_screen.h"
#include "services/loisirst_service.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <optional>

class EtatsCartes;
class LoadedTabs;
class NouvelleEntreeDialog;
class ReglementLoisirDialog;
class ReservationJeuDialog;
class TabPage;

class LoisirstScreen : public ModuleScreen
{
    Q_OBJECT

public:
    LoisirstScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
    ~LoisirstScreen() override;

    // The dialogs of a new pool entry and of a game's booking (modal, deleted once closed).
    NouvelleEntreeDialog *ouvrirNouvelleEntree();
    ReservationJeuDialog *ouvrirReservation(const EquipementLoisir &equipement);
    // The settlement of a visitor's exit, of the end of a game session: nullptr for an id not shown, one
    // whose id on the server the desk does not know, or one whose settlement the session holds.
    ReglementLoisirDialog *ouvrirSortie(qint64 accesId);
    ReglementLoisirDialog *ouvrirFinSession(qint64 reservationId);

    const QList<AccesPiscine> &acces() const { return _acces; }
    const QList<EquipementLoisir> &equipements() const { return _equipements; }
    const QList<ReservationLoisir> &reservations() const { return _reservations; }
    const TarifPiscine &tarifs() const { return _tarifs; }
    const std::optional<ConfigHotel> &config() const { return _config; }
    TabPage *page(int onglet) const;
    QWidget *vue(int onglet) const;

private:
    // Reads everything the two tabs show; a failed read shows "Réessayer" on the tab that needs it: no
    // entry is taken on tariffs that could not be read, no game is offered from a list that could not be
    // read.
    void _charger();
    // silent: a read again after a run ended, which keeps what is shown until it comes back.
    QCoro::Task<> _lire(bool silent);
    // The settlements the session still runs or owes, above the tabs.
    QWidget *_creerReports();
    void _suivreRuns();
    // "Vérifier" or "Réessayer le report" pressed on a settlement kept by the session, and how it ended.
    QCoro::Task<> _reprendre(QString cle, SessionRuns::Mode mode);
    // A charge whose guest had left before its posting, confirmed collected at the front desk by a user
    // with the right; the bar shows it until then.
    void _reglerHorsFolio(const SessionRuns::Run &run);
    // An entry or a booking sent once (or looked for, verifier), and the cards that follow it.
    // montrees: the list as the desk was shown it when it was sent, which the write is planned on.
    QCoro::Task<LoisirstService::Enregistrement>
    _enregistrerEntree(AccesPiscine acces, QList<AccesPiscine> montrees, bool verifier);
    QCoro::Task<LoisirstService::Enregistrement>
    _enregistrerReservation(ReservationLoisir reservation, QList<ReservationLoisir> montrees, bool verifier);
    void _apresEnregistrement(const Api::WriteOutcome &issue);
    // What the screen does with an entry or a booking the server holds.
    // idServeur: the record carries the server's id; else it cannot be settled until a read shows it.
    void _onNouvelleEntree(const AccesPiscine &acces, bool idServeur);
    void _onNouvelleReservation(const ReservationLoisir &reservation, bool idServeur);
    TicketDialog *_afficherReservationPiscine(const AccesPiscine &acces);
    TicketDialog *_afficherReservationJeu(const ReservationLoisir &reservation);
    void _onSortie(qint64 accesId, const LoisirstService::Reglement &issue,
                   const std::optional<QString> &mode);
    void _onFinSession(qint64 reservationId, const LoisirstService::Reglement &issue,
                       const std::optional<QString> &mode);
    // Says how a settlement (kept under cle) went: done, done elsewhere before, or done with its posting
    // to the room still unconfirmed, or on no folio since its guest had left.
    void _direReglement(const QString &cle, const QString &fait, const QString &client,
                        const LoisirstService::Reglement &issue, const std::optional<QString> &mode,
                        const std::optional<QString> &chambre);
    TicketDialog *_afficherTicket(char16_t icone, PdfBuilder apercu, TicketDialog::Impression imprimer,
                                  const QString &fichier, const QString &titre);
    // The entries still in the pool.
    int _nbPresents() const;
    // The hotel's address and town, joined by " - " when both are known.
    QString _hotelAdresse() const;
    void _afficher();

    LoisirstService _service;
    QList<AccesPiscine> _acces;
    QList<EquipementLoisir> _equipements;
    QList<ReservationLoisir> _reservations;
    TarifPiscine _tarifs;
    std::optional<ConfigHotel> _config;
    bool _charge = false; // the pool's entries were read: their count can be shown
    EtatsCartes *_etats;  // what the cards say beyond their records
    LoadedTabs *_onglets;
};
