// The runs of money steps of one module that the signed-in session still runs or owes (SessionRuns), one
// line each, above the module's tabs. Use it on every screen of a module that starts session runs (a bill
// charged to a room, a pool exit, a game session): a screen made anew shows what the session still holds,
// and offers only what is safe:
// - a run in flight: its line says so, without any action (no retry while an attempt is out);
// - an outcome unknown: "Vérifier", which reads the server back and sends nothing;
// - a step owed: "Réessayer le report" (the missing step, sent once the records show it missing);
// - a charge that reached no folio since its guest had left the room (FacturationService::horsFolio,
//   shown with ligneHorsFolio): it stays, with its guest, room and amount, until a user with the right
//   answers "Réglé à la réception…" and confirms, in a question that names who confirms what; a user
//   without the right sees the line and no button.
// The screen says how each run is shown (decrire: ligneReport for a charge to a room, ligneHorsFolio for
// one that reached no folio) and what a press does (reprendre, regler). A record's sheet shows the same line
// for its own run (montrer) in place of its settlement buttons: while the session holds a run for a record,
// nothing else is offered on it. A pressed button is disabled at once; the bar is drawn again without it as
// soon as the run is in flight, so that two presses never send twice.
#pragma once

#include "services/session_runs.h"

#include <QWidget>

#include <functional>

class AuthService;
class QPushButton;
class QVBoxLayout;

class RunsBar : public QWidget
{
    Q_OBJECT

public:
    enum class Action
    {
        Aucune,
        Verifier,  // "Vérifier": SessionRuns::Mode::Check
        Reessayer, // "Réessayer le report": SessionRuns::Mode::Attempt
        Regler,    // "Réglé à la réception…": asks the line's question first
    };
    struct Ligne
    {
        QString texte;
        Action action = Action::Aucune;
        QString question{}; // for Regler: what the user confirms, in French
    };
    struct Reponses
    {
        // How a run is shown; suffixe names its line ("run_<suffixe>") and its button
        // ("verifierReport_<suffixe>", "reessayerReport_<suffixe>", "reglerHorsFolio_<suffixe>").
        std::function<Ligne(const SessionRuns::Run &)> decrire;
        std::function<QString(const SessionRuns::Run &)> suffixe;
        // A check or a retry pressed; the bar follows the run by itself.
        std::function<void(const SessionRuns::Run &, SessionRuns::Mode)> reprendre;
        // "Réglé à la réception…" pressed and its question confirmed.
        std::function<void(const SessionRuns::Run &)> regler{};
        // Which of the module's runs the bar shows (one record's, on that record's sheet); all when empty.
        std::function<bool(const SessionRuns::Run &)> montrer{};
    };

    RunsBar(SessionRuns &runs, QString module, Reponses reponses, QWidget *parent = nullptr);

    // The line of a charge posted to a room at the end of its run: quoi names it ("Commande T2", "Sortie
    // de NDIAYE Bérénice", feminine), montant is the amount shown.
    static Ligne ligneReport(const SessionRuns::Run &run, const QString &quoi, double montant);
    // The line of a charge owed that reached no folio, its stay having left the room (the run's data
    // names the room, "chambre", and the guest, "client"; its message says what is true of the room now):
    // quoi names it ("Commande T2"), montant is what the guest owes. confirmateur is the user who may
    // confirm it was collected ("Awa SOW (Administrateur)"), empty when the session has not the right.
    static Ligne ligneHorsFolio(const SessionRuns::Run &run, const QString &quoi, double montant,
                                const QString &confirmateur);
    // Who may confirm such a charge in this session, as ligneHorsFolio names them: the user's name and
    // role ("Awa SOW (Administrateur)", the role alone without a name); empty without the right
    // (Droit::ReglerHorsFolio).
    static QString confirmateur(const AuthService &auth);
    // What the user is told once the charge is confirmed: "Commande T2 : 6 500 FCFA dus par KABORE Awa
    // (chambre 12) réglés à la réception, confirmé par Administrateur".
    static QString regleHorsFolio(const SessionRuns::Run &run, const QString &quoi, double montant,
                                  const QString &confirmateur);
    // ... and when the confirmation was not taken (the right is missing, or the charge is no longer kept).
    static inline const QString horsFolioNonConfirme =
        QStringLiteral("Règlement non confirmé : seul un responsable peut le confirmer.");

private:
    void _actualiser();
    void _demanderReglement(QPushButton *bouton, const SessionRuns::Run &run, const QString &question);

    SessionRuns &_runs;
    QString _module;
    Reponses _reponses;
    QVBoxLayout *_lignes;
};
