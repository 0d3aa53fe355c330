// The closing of a room check-out, step by step: the receivable left on credit, the deposit and the
// payment recorded on the folio, the folio closed, the stay saved and the reservation "checked_out".
// Each step's answer is checked; the run stops at the first refusal, and the next run starts again
// from that step, never repeating one that the server accepted (no second payment).
#pragma once

#include "models/sejour.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class AuthService;

class CheckoutCloture
{
public:
    enum class Etape
    {
        Creance,  // the unpaid rest left on credit, authorised by an administrator
        Caution,  // the deposit taken at booking, recorded as its own payment
        Paiement, // what the guest pays now
        Cloture,  // the folio closed
        Sejour,   // the stay saved with its exit date
        Statut,   // the reservation set to "checked_out"
    };

    // What the closing records. The money steps are fixed once one of them has been accepted.
    struct Plan
    {
        int reservationId = 0;
        std::optional<int> folioId;
        double caution = 0.0; // the deposit's part of the amount due
        QString modeCaution;
        double paiement = 0.0;
        QString mode;
        std::optional<QString> reference;
        double creance = 0.0; // left on credit
        QString clientNom;
        QString clientIdentite;
        QString adminLogin;
        QString adminMotPasse;
        QString notes;
        std::optional<::Sejour> sejour; // none when the reservation has no client
    };

    explicit CheckoutCloture(AuthService &auth);

    // The steps of a plan, in the order they run.
    static QList<Etape> etapes(const Plan &plan);
    // What the user is told when a step is refused (a receivable's refusal gives the server's message).
    static QString echec(Etape etape);

    // Whether money has been recorded: the payment inputs may no longer change.
    bool engage() const;
    bool fait(Etape etape) const;
    // Takes the plan for the next run: the money steps only while none has been accepted; the stay always,
    // so that a correction made after a refusal is saved.
    void preparer(const Plan &plan);
    const Plan &plan() const { return _etat->plan; }

    // Runs the steps not done yet, in order. Nothing when all have been accepted, else why it stopped.
    // The run goes on to its end even when its caller goes away.
    QCoro::Task<std::optional<QString>> executer();

private:
    struct Etat
    {
        Plan plan;
        QList<Etape> faites;
    };
    static QCoro::Task<std::optional<QString>> _executer(AuthService &auth, std::shared_ptr<Etat> etat);
    static QCoro::Task<std::optional<QString>> _etape(AuthService &auth, Plan plan, Etape etape);

    AuthService &_auth;
    std::shared_ptr<Etat> _etat;
};
