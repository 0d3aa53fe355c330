// The way to a room check-out and the completion of a stay.
#include "screens/hebergements/checkout/checkout_gate.h"

#include "screens/hebergements/checkout/checkout_sejour_dialog.h"
#include "screens/hebergements/checkout/completer_sejour_dialog.h"
#include "services/clients_service.h"
#include "services/sejours_service.h"
#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/state_view.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A modal wait that the user cannot dismiss, closed when it goes out of scope.
class Attente
{
public:
    explicit Attente(QWidget *parent)
        : _dialogue(new QDialog(parent))
    {
        _dialogue->setObjectName(u"attenteSejour"_s);
        _dialogue->setWindowTitle(u"Chargement"_s);
        _dialogue->setModal(true);
        // With WA_DeleteOnClose, the close() in the destructor also deletes the dialog, and the
        // QPointer then reads null.
        _dialogue->setAttribute(Qt::WA_DeleteOnClose);
        auto *colonne = new QVBoxLayout(_dialogue);
        auto *etats = new StateView(_dialogue);
        etats->showLoading();
        colonne->addWidget(etats);
        // Escape would close it while the reads run.
        _reouvrir =
            QObject::connect(_dialogue, &QDialog::rejected, _dialogue, [d = _dialogue.data()] { d->show(); });
        // open() shows the dialog window-modal and returns at once, so the caller's coroutine goes
        // on to start its reads while the wait is shown.
        _dialogue->open();
    }
    ~Attente()
    {
        // Null when the dialog is already gone, for example when its parent was destroyed during
        // the reads and took its children with it.
        if (_dialogue) {
            // Only the reopening: cutting every connection of the dialog would also cut the ones Qt keeps
            // on it (the style sheet forgets a widget when it is destroyed), and the next change of theme
            // would repolish the deleted dialog.
            QObject::disconnect(_reouvrir);
            _dialogue->close();
        }
    }
    // Not copyable: two copies would disconnect and close the same dialog twice.
    Attente(const Attente &) = delete;
    Attente &operator=(const Attente &) = delete;

private:
    // A QPointer rather than a raw pointer, because the parent may delete the dialog before this
    // object ends.
    QPointer<QDialog> _dialogue;
    QMetaObject::Connection _reouvrir;
};

// sejour is empty when the reservation has no stay. client is empty when there is no stay, or when
// no client of the list carries the stay's clientId.
struct Dossier
{
    std::optional<Sejour> sejour;
    std::optional<Client> client;
};

// The stay and the clients, read together, each watched: a read that failed is no stay and no client,
// and says so instead of an identity verdict. The stay's client is the first of the list with its id.
QCoro::Task<Api::Checked<Dossier>> lireDossier(AuthService &auth, int reservationId)
{
    // Both services live on this coroutine's frame and the read lambdas capture them by reference.
    // Both reads are therefore awaited below before the frame can end.
    SejoursService sejours(auth);
    ClientsService clients(auth);
    // Both reads are created before either is awaited, so they can run together. The stay is
    // awaited first and the clients second.
    auto lectureSejour = Api::checkedReadOrError<std::optional<Sejour>>(
        [&sejours, reservationId] { return sejours.getSejourByReservationId(reservationId); });
    auto lectureClients = Api::checkedReadOrError<QList<Client>>([&clients] { return clients.getClients(); });
    const Api::Checked<std::optional<Sejour>> sejour = co_await std::move(lectureSejour);
    const Api::Checked<QList<Client>> liste = co_await std::move(lectureClients);
    Api::Checked<Dossier> lu;
    // The stay is checked before the clients. When both reads fail, only the stay's error is
    // reported.
    if (sejour.failed()) {
        lu.error = u"Le séjour de la réservation n'a pas pu être lu : "_s + sejour.error;
        co_return lu;
    }
    if (liste.failed()) {
        lu.error = u"La liste des clients n'a pas pu être lue : "_s + liste.error;
        co_return lu;
    }
    Dossier dossier;
    // A read that succeeded can still hold no stay. In that case no client is looked for, and
    // champsManquants then reports every item as missing.
    dossier.sejour = *sejour.value;
    if (dossier.sejour)
        for (const Client &client : *liste.value)
            if (client.id == dossier.sejour->clientId) {
                // Only the first match is kept, so later clients with the same id are ignored.
                dossier.client = client;
                break;
            }
    lu.value = std::move(dossier);
    co_return lu;
}

// The same behind a wait the user cannot dismiss.
QCoro::Task<Api::Checked<Dossier>> lireSousAttente(QWidget *parent, AuthService &auth, int reservationId)
{
    // Attente is a local, so its destructor closes the wait once the read returns, or whenever the
    // coroutine frame is destroyed.
    Attente attente(parent);
    co_return co_await lireDossier(auth, reservationId);
}

// A dialog of the gate over the window, gone once closed, and its column.
QVBoxLayout *dialogueDuGuichet(QDialog *dialogue, const QString &nom, const QString &titre)
{
    dialogue->setObjectName(nom);
    dialogue->setWindowTitle(titre);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    auto *colonne = new QVBoxLayout(dialogue);
    // Every dialog of the gate gets the same margins, and each one is deleted when it closes.
    colonne->setContentsMargins(24, 20, 24, 16);
    return colonne;
}

// The reads failed: said in a dialog with "Réessayer", which runs the action again (encore) for the
// window while it lives, and "Fermer". Nothing is judged on what could not be read.
void echecLecture(QPointer<QWidget> fenetre, const QString &erreur, std::function<QCoro::Task<>()> encore)
{
    auto *dialogue = new QDialog(fenetre);
    QVBoxLayout *colonne = dialogueDuGuichet(dialogue, u"echecLectureSejour"_s, u"Séjour"_s);
    auto *etats = new StateView(dialogue);
    etats->setObjectName(u"etatLectureSejour"_s);
    etats->setFailureTitle(u"Impossible de lire le séjour et le client"_s);
    etats->showFailure(erreur);
    etats->setMinimumWidth(380);
    colonne->addWidget(etats, 1);
    auto *fermer = new QPushButton(u"Fermer"_s, dialogue);
    fermer->setObjectName(u"fermer"_s);
    fermer->setAccessibleName(u"Fermer"_s);
    AppTheme::setButtonKind(fermer, AppTheme::ButtonKind::Text);
    // Fermer rejects the dialog, and WA_DeleteOnClose from dialogueDuGuichet then deletes it.
    QObject::connect(fermer, &QPushButton::clicked, dialogue, &QDialog::reject);
    colonne->addWidget(fermer, 0, Qt::AlignRight);
    // The failure dialog is accepted, and so deleted, before the action restarts. The action runs
    // only if the window still exists, and it reopens the whole flow, wait included, so a second
    // failure opens a fresh dialog.
    QObject::connect(etats, &StateView::retryRequested, dialogue,
                     [dialogue, fenetre, encore = std::move(encore)] {
                         dialogue->accept();
                         if (fenetre)
                             Async::run(fenetre, encore());
                     });
    dialogue->open();
}

// The alert lists what is missing. OK is the default button, so Enter dismisses it.
void alerteIncomplet(QWidget *parent, const QString &message)
{
    auto *alerte = new QDialog(parent);
    QVBoxLayout *colonne = dialogueDuGuichet(alerte, u"sejourIncomplet"_s, u"Séjour incomplet"_s);
    colonne->setSpacing(12);
    colonne->addWidget(new IconLabel(MaterialIcons::errorOutline, AppTheme::pending(), 44, alerte), 0,
                       Qt::AlignHCenter);
    auto *titre = new QLabel(u"Séjour incomplet"_s, alerte);
    titre->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::HeaderTitle);
    colonne->addWidget(titre);
    auto *texte = new QLabel(alerte);
    texte->setObjectName(u"messageIncomplet"_s);
    // Plain text, so the labels and bullets are shown exactly as written and never read as rich
    // text.
    texte->setTextFormat(Qt::PlainText);
    texte->setText(message);
    texte->setAlignment(Qt::AlignCenter);
    texte->setWordWrap(true);
    texte->setMinimumWidth(360);
    colonne->addWidget(texte);
    auto *ok = new QPushButton(u"OK"_s, alerte);
    ok->setObjectName(u"ok"_s);
    ok->setAccessibleName(u"OK"_s);
    ok->setDefault(true);
    AppTheme::setButtonKind(ok, AppTheme::ButtonKind::Filled);
    QObject::connect(ok, &QPushButton::clicked, alerte, &QDialog::accept);
    colonne->addWidget(ok, 0, Qt::AlignHCenter);
    alerte->open();
}

// An item is missing when it is absent or empty. A value made only of spaces is not empty, so it
// counts as present.
bool manque(const std::optional<QString> &valeur)
{
    return !valeur || valeur->isEmpty();
}

} // namespace

namespace CheckoutGate {

QStringList champsManquants(const std::optional<Sejour> &sejour, const std::optional<Client> &client)
{
    // deSejour turns a field read by value from the stay into an optional, and gives nullopt when
    // there is no stay. The stay's other fields are already optional and are taken as they are.
    const auto deSejour = [&sejour](auto lire) -> std::optional<QString> {
        return sejour ? std::optional<QString>(lire(*sejour)) : std::nullopt;
    };
    // Without a stay, the six stay items are all missing. Without a client, the two delivery items
    // are missing. With neither, all eight labels come back, in this order.
    const std::pair<QString, std::optional<QString>> items[] = {
        {u"Nationalité"_s, deSejour([](const Sejour &s) { return s.clientNationalite; })},
        {u"Type de pièce d'identité"_s, sejour ? sejour->clientTypePiece : std::nullopt},
        {u"Numéro de pièce d'identité"_s, deSejour([](const Sejour &s) { return s.clientNumeroPiece; })},
        {u"Date de naissance"_s, sejour ? sejour->clientDateNaissance : std::nullopt},
        {u"Lieu de naissance"_s, sejour ? sejour->clientLieuNaissance : std::nullopt},
        {u"Profession"_s, sejour ? sejour->clientProfession : std::nullopt},
        {u"Date de délivrance de la pièce"_s,
         client ? std::optional<QString>(client->dateDelivrance) : std::nullopt},
        {u"Lieu de délivrance de la pièce"_s,
         client ? std::optional<QString>(client->lieuDelivrance) : std::nullopt},
    };
    QStringList manquants;
    for (const auto &[label, valeur] : items)
        if (manque(valeur))
            manquants << label;
    return manquants;
}

QString messageIncomplet(const QStringList &manquants)
{
    QString message = u"Veuillez compléter le séjour avant d'enregistrer la sortie du client.\n\n"_s;
    // At three or more items, the message names none of them. Example: four missing items give
    // only the generic request to open the "Séjour" form.
    if (manquants.size() >= 3)
        return message + u"Plusieurs informations obligatoires sont manquantes. Ouvrez le formulaire "
                         "\"Séjour\" pour les renseigner."_s;
    // The plural "s" is used only for exactly two items. One item gives "Champ manquant :\n•
    // Profession", and two give "Champs manquants :" followed by two bullet lines.
    const QString s = manquants.size() == 2 ? u"s"_s : QString();
    message += u"Champ"_s + s + u" manquant"_s + s + u" :\n"_s;
    QStringList lignes;
    for (const QString &label : manquants)
        lignes << u"• "_s + label;
    return message + lignes.join(u'\n');
}

// A throwaway reservation carrying the checked-out status is built only to borrow its status
// colour, so the announcement uses the same grey as a stay that is checked out.
Annonce folioCloture()
{
    Reservation sortie;
    sortie.statut = u"checked_out"_s;
    return {u"Check-out effectué — folio clôturé"_s, sortie.couleurStatut()};
}

QCoro::Task<> ouvrirCheckout(QWidget *parent, AuthService &auth, Reservation reservation,
                             std::function<void()> onTermine, Annonce annonce)
{
    // The window is watched through a QPointer because it may be destroyed while the reads are
    // awaited. Nothing is shown once it is gone.
    QPointer<QWidget> fenetre(parent);
    const Api::Checked<Dossier> lu = co_await lireSousAttente(parent, auth, reservation.id);
    if (!fenetre)
        co_return;
    if (lu.failed()) {
        // The retry captures a copy of the reservation and the callbacks, and holds auth by
        // reference. It reruns this same function from the start.
        echecLecture(fenetre, lu.error, [fenetre, &auth, reservation, onTermine, annonce] {
            return ouvrirCheckout(fenetre, auth, reservation, onTermine, annonce);
        });
        co_return;
    }
    const Dossier &dossier = *lu.value;
    const QStringList manquants = champsManquants(dossier.sejour, dossier.client);
    // Any missing item stops the check-out before its dialog is built. Only the alert opens.
    if (!manquants.isEmpty()) {
        alerteIncomplet(fenetre, messageIncomplet(manquants));
        co_return;
    }
    // onTermine runs first, then the announcement. The announcement shows only if the window still
    // exists when the check-out completes.
    const auto termine = [fenetre, onTermine = std::move(onTermine), annonce = std::move(annonce)] {
        if (onTermine)
            onTermine();
        if (fenetre)
            MessageBar::show(fenetre, annonce.texte, annonce.couleur, 4s);
    };
    // The reservation is moved into the dialog because nothing below uses it.
    auto *dialogue = new CheckoutSejourDialog(auth, std::move(reservation), termine, fenetre);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->open();
}

QCoro::Task<> completerSejour(QWidget *parent, AuthService &auth, Reservation reservation)
{
    // This overload passes an empty callback, so nothing extra runs after a save.
    co_await completerSejour(parent, auth, std::move(reservation), {});
}

QCoro::Task<> completerSejour(QWidget *parent, AuthService &auth, Reservation reservation,
                              std::function<void()> onSaved)
{
    QPointer<QWidget> fenetre(parent);
    const Api::Checked<Dossier> lu = co_await lireSousAttente(parent, auth, reservation.id);
    if (!fenetre)
        co_return;
    if (lu.failed()) {
        echecLecture(fenetre, lu.error, [fenetre, &auth, reservation, onSaved] {
            return completerSejour(fenetre, auth, reservation, onSaved);
        });
        co_return;
    }
    const Dossier &dossier = *lu.value;
    // Here a missing stay is a warning at the foot of the window, not an incomplete-record alert.
    // Missing identity items are not checked before the form opens.
    if (!dossier.sejour) {
        MessageBar::show(fenetre, u"Séjour introuvable pour cette réservation"_s, MessageBar::Warning);
        co_return;
    }
    // The client may be empty; the dialog receives it as an optional.
    auto *dialogue =
        new CompleterSejourDialog(auth, *dossier.sejour, dossier.client, std::move(onSaved), fenetre);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->open();
}

} // namespace CheckoutGate
