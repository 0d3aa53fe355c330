// The way to a room check-out and the completion of a stay: a guest leaves only once the identity
// record of the stay is complete. Called by the reservation cards and the planning's departures.
#pragma once

#include "models/client.h"
#include "models/reservation.h"
#include "models/sejour.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <optional>

class AuthService;
class QWidget;

namespace CheckoutGate {

// What a completed check-out says at the foot of the window that opened it: one message, the caller's.
struct Annonce
{
    QString texte;
    QColor couleur;
};
// "Check-out effectué — folio clôturé" on the grey of a stay checked out.
Annonce folioCloture();

// Loads the reservation's stay and the clients, then opens the check-out dialog when the identity record
// is complete, or says what is missing. Ends once the next dialog is open. After a completed check-out
// onTermine runs (the caller's reload), then annonce shows. A read that failed is no verdict on the stay:
// the next dialog then says that it could not be read, with "Réessayer" (the same action again) and
// "Fermer".
QCoro::Task<> ouvrirCheckout(QWidget *parent, AuthService &auth, Reservation reservation,
                             std::function<void()> onTermine, Annonce annonce = folioCloture());
// Loads the same and opens the "Compléter le séjour" dialog; a failed read opens no form (it would send
// back empty what it could not read) and is said as at the check-out.
QCoro::Task<> completerSejour(QWidget *parent, AuthService &auth, Reservation reservation);
// The same; onSaved runs after a successful save (the caller's reload).
QCoro::Task<> completerSejour(QWidget *parent, AuthService &auth, Reservation reservation,
                              std::function<void()> onSaved);

// The identity items missing from the stay and its client, labelled, in the order they are checked.
QStringList champsManquants(const std::optional<Sejour> &sejour, const std::optional<Client> &client);
// What the "Séjour incomplet" alert says about them.
QString messageIncomplet(const QStringList &manquants);

} // namespace CheckoutGate
