// The conference-room bookings of the reservations screen and their actions.
#include "screens/hebergements/salles/salles_reservation_tab.h"

#include "base/formatters.h"
#include "documents/facture_salle_pdf.h"
#include "screens/hebergements/salles/annulation_salle.h"
#include "screens/hebergements/salles/reservation_salle_dialog.h"
#include "screens/hebergements/salles/salle_checkout_dialog.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/card_delegate.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/page_frame.h"
#include "widgets/record_table_model.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// A count in its colour on a light tint of it, the tint following the theme's surface.
QLabel *pastille(const QString &nom, const QColor &couleur, QWidget *parent)
{
    // Builds a pill label; its text is set later by actualiser.
    auto *label = new QLabel(parent);
    label->setObjectName(nom);
    label->setContentsMargins(10, 4, 10, 4);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Label);
    AppTheme::setTint(label, couleur, 0.1);
    AppTheme::setInk(label, couleur);
    return label;
}

// Asks before an action on a booking; oui runs only when the user confirms.
void demander(QWidget *parent, const QString &titre, const QString &texte, const QString &confirmer,
              const QColor &couleur, std::function<void()> oui)
{
    // Builds a non-blocking question box that deletes itself when closed. "Non" is the reject and
    // escape button, so Esc never confirms.
    auto *question = new QMessageBox(QMessageBox::Question, titre, texte, QMessageBox::NoButton, parent);
    question->setObjectName(u"confirmation"_s);
    question->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *non = question->addButton(u"Non"_s, QMessageBox::RejectRole);
    non->setObjectName(u"non"_s);
    QPushButton *bouton = question->addButton(confirmer, QMessageBox::AcceptRole);
    bouton->setObjectName(u"oui"_s);
    AppTheme::setButtonKind(bouton, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(bouton, couleur);
    question->setEscapeButton(non);
    // parent is the connection's context, so oui is not called once the parent is destroyed.
    QObject::connect(bouton, &QPushButton::clicked, parent, std::move(oui));
    // open() returns at once; oui runs later, only on the click.
    question->open();
}

QString entre(const ReservationSalle &r)
{
    return u"\""_s + r.clientNom + u"\" dans "_s + r.salleNom + u" ?"_s;
}

// Example: client "A" of company "B" gives "A — B"; without a company only the client name is
// used.
QString ligneClient(const ReservationSalle &r)
{
    return r.entreprise ? r.clientNom + u" — "_s + *r.entreprise : r.clientNom;
}

// French day and month from the start, then the start and end times, e.g. "3 mars  14:00 – 18:00".
// Only the start's day is shown.
QString periodeCarte(const ReservationSalle &r)
{
    const QLocale fr(QLocale::French, QLocale::France);
    return fr.toString(r.debut, u"d MMM"_s) + u"  "_s + fr.toString(r.debut, u"HH:mm"_s) + u" – "_s +
           fr.toString(r.fin, u"HH:mm"_s);
}

// id is matched against the strings in the tab's buttonClicked handler.
struct Action
{
    QString id;
    QString texte;
    QColor couleur;
};

// The card's actions by status: only a booked one starts, only a started one ends, any active one
// can be cancelled.
QList<Action> actionsDe(const ReservationSalle &r)
{
    // Inactive bookings have no actions, so their card also gives up the button column.
    if (!r.estActive())
        return {};
    QList<Action> actions;
    if (r.statut == u"confirmee")
        actions.append({u"checkin"_s, u"Check-in"_s, AppTheme::positive()});
    if (r.statut == u"en_cours")
        actions.append({u"checkout"_s, u"Check-out"_s, AppTheme::departmentColor(u"hebergement")});
    actions.append({u"annuler"_s, u"Annuler"_s, AppTheme::negative()});
    return actions;
}

// Reads bookings from the model by reference. The model belongs to the tab and the delegate to its
// list, so both live under the tab.
class ReservationCardDelegate : public CardDelegate
{
public:
    ReservationCardDelegate(const RecordTableModel<ReservationSalle> &model, QObject *parent)
        : CardDelegate(parent)
        , _model(model)
    {}

    // Used both for the button rectangles and for the column paintCard keeps free on the right.
    static constexpr int largeurBouton = 100;

    // The fixed 96-pixel height holds the text rows at offsets 0, 24, 44 and 66, and at most two
    // buttons (28 + 8 gap + 28 = 72 from the top).
    int cardHeight(const QModelIndex &, int) const override { return 96; }

    // Cancelled bookings get a red-tinted border; all others keep the default.
    QColor borderColor(const QModelIndex &index) const override
    {
        return _model.record(index).statut == u"annulee" ? AppTheme::tint(AppTheme::negative(), 0.3)
                                                         : CardDelegate::borderColor(index);
    }

    void paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const override
    {
        const AppTheme &theme = AppTheme::current();
        const ReservationSalle &b = _model.record(index);
        const QColor teal = AppTheme::teal();
        const qreal dpr = p->device()->devicePixelRatioF();
        const QFont f = p->font();
        QFont gras = f;
        gras.setBold(true);
        const QFont petit = AppTheme::font(AppTheme::TextStyle::Small);

        p->drawPixmap(r.left(), r.top(),
                      MaterialIcons::badge(MaterialIcons::meetingRoom, teal, AppTheme::tint(teal, 0.12), 40,
                                           22, 10, dpr));
        const int x = r.left() + 52;
        // Reserves the button width plus a 12-pixel gap, only when the card has actions.
        const int droite = actionsDe(b).isEmpty() ? 0 : largeurBouton + 12;
        const int largeur = r.right() - droite - x;

        // The badges keep their room: a long room name gives way to them.
        const QFontMetrics mp(petit);
        // Deposit badge width: a 16-pixel icon, the amount's text and 22 pixels of padding.
        const int cautionLargeur =
            b.cautionMontant > 0 ? 16 + mp.horizontalAdvance(Formatters::montant(b.cautionMontant)) + 22 : 0;
        const int badges = cautionLargeur + mp.horizontalAdvance(b.statutLabel()) + 16 + 8;
        // The room name takes its natural width, but no more than what the badges leave and never
        // less than 40. Example: width 300, badges 120, name 250 gives min(250, 180) = 180.
        const int nomLargeur =
            std::max(40, std::min(QFontMetrics(gras).horizontalAdvance(b.salleNom), largeur - badges));
        drawText(p, QRect(x, r.top(), nomLargeur, 22), b.salleNom, gras, theme.text);
        int bx = x + nomLargeur + 8;
        if (b.cautionMontant > 0) {
            const QColor vert = AppTheme::positive();
            p->drawPixmap(bx, r.top() + 4, MaterialIcons::pixmap(MaterialIcons::shield, vert, 14, dpr));
            // The status badge starts 6 pixels after the right edge of the deposit badge.
            bx =
                drawBadge(p, QPoint(bx + 16, r.top() + 1), Formatters::montant(b.cautionMontant), vert, petit)
                    .right() +
                6;
        }
        drawBadge(p, QPoint(bx, r.top() + 1), b.statutLabel(), b.couleurStatut(), petit);

        drawText(p, QRect(x, r.top() + 24, largeur, 18), ligneClient(b), f, theme.mutedText);

        p->drawPixmap(x, r.top() + 46,
                      MaterialIcons::pixmap(MaterialIcons::schedule, theme.mutedText, 14, dpr));
        const QString quand = periodeCarte(b);
        const int quandLargeur = QFontMetrics(petit).horizontalAdvance(quand) + 4;
        drawText(p, QRect(x + 18, r.top() + 44, quandLargeur, 18), quand, petit, theme.mutedText);
        int ix = x + 18 + quandLargeur + 10;
        p->drawPixmap(ix, r.top() + 46,
                      MaterialIcons::pixmap(MaterialIcons::people, theme.mutedText, 14, dpr));
        const QString pers = QString::number(b.nbPersonnes) + u" pers."_s;
        const int persLargeur = QFontMetrics(petit).horizontalAdvance(pers) + 4;
        drawText(p, QRect(ix + 18, r.top() + 44, persLargeur, 18), pers, petit, theme.mutedText);
        ix += 18 + persLargeur + 10;
        // The rental type takes whatever width remains before the button column, clamped to 0.
        drawText(p, QRect(ix, r.top() + 44, std::max(0, r.right() - droite - ix), 18),
                 FactureSallePdf::labelTypeLocation(b.typeLocation), petit, teal);

        drawText(p, QRect(x, r.top() + 66, largeur, 22), Formatters::montant(b.tarif), gras, theme.text);
    }

    // Buttons stack from the card's top, each 28 high on a 32-pixel step. A running booking gets
    // "Check-out" at the top and "Annuler" at top + 40. A confirmed one gets "Check-in" at the top
    // and "Annuler" at top + 32.
    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override
    {
        const QList<Action> actions = actionsDe(_model.record(index));
        QList<Button> boutons;
        int y = rect.top();
        for (const Action &a : actions) {
            // "Annuler" stands apart from "Check-out" so that a slip does not cancel a running booking.
            if (a.id == u"annuler" && !boutons.isEmpty() && boutons.last().id == u"checkout")
                y += 8;
            boutons.append(
                {a.id, a.texte, a.couleur, QRect(rect.right() - largeurBouton, y, largeurBouton, 28)});
            y += 32;
        }
        return boutons;
    }

private:
    const RecordTableModel<ReservationSalle> &_model;
};

} // namespace

// _reservations refers to the caller's list. Status changes and insertions edit it in place, so
// the caller sees them and must keep the list alive as long as the tab.
SallesReservationTab::SallesReservationTab(AuthService &auth, QList<ReservationSalle> &reservationsSalles,
                                           QList<SalleConference> salles, Actions actions, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _reservations(reservationsSalles)
    , _salles(std::move(salles))
    , _actions(std::move(actions))
{
    setObjectName(u"sallesReservationTab"_s);
    QVBoxLayout *layout = PageFrame::column(this);
    // Child widgets are parented to the column widget that PageFrame built for the layout.
    QWidget *colonne = layout->parentWidget();

    auto *pastilles = new QHBoxLayout;
    _actives = pastille(u"pillActives"_s, AppTheme::teal(), colonne);
    _enCours = pastille(u"pillEnCours"_s, AppTheme::positive(), colonne);
    // A default-constructed booking supplies the confirmed colour, so the pill and its filter chip
    // share it.
    ReservationSalle confirmee;
    _confirmees = pastille(u"pillConfirmees"_s, confirmee.couleurStatut(), colonne);
    pastilles->addWidget(_actives);
    pastilles->addWidget(_enCours);
    pastilles->addWidget(_confirmees);
    pastilles->addStretch(1);
    layout->addLayout(pastilles);

    auto *barre = new QHBoxLayout;
    _chips = new FilterChips({{u"toutes"_s, u"Toutes"_s, AppTheme::teal()},
                              {u"en_cours"_s, u"En cours"_s, AppTheme::positive()},
                              {u"confirmee"_s, u"Confirmées"_s, confirmee.couleurStatut()}},
                             colonne);
    _chips->setObjectName(u"filtres"_s);
    _chips->setCurrent(_filtre);
    barre->addWidget(_chips, 1);
    _reserver = AppTheme::filledButton(MaterialIcons::add, u"Réserver"_s, u"reserver"_s, colonne,
                                       AppTheme::teal(), u"Réserver une salle"_s);
    barre->addWidget(_reserver);
    layout->addLayout(barre);

    // A single text column per booking, e.g. "room, client — company, period, status, price", used
    // as the row's text; the delegate draws the card.
    _model = new RecordTableModel<ReservationSalle>({{u"Réservation"_s,
                                                      [](const ReservationSalle &r) {
                                                          return u"%1, %2, %3, %4, %5"_s.arg(
                                                              r.salleNom, ligneClient(r), periodeCarte(r),
                                                              r.statutLabel(), Formatters::montant(r.tarif));
                                                      }}},
                                                    this);
    _liste = new CardListView(colonne);
    _liste->setObjectName(u"reservationsSalles"_s);
    _liste->setAccessibleName(u"Réservations de salles"_s);
    _liste->setModel(_model);
    // The viewport is left transparent so the cards sit on the page background.
    _liste->viewport()->setAutoFillBackground(false);
    auto *delegue = new ReservationCardDelegate(*_model, _liste);
    _liste->setItemDelegate(delegue);
    layout->addWidget(_liste, 1);
    _vide = new QLabel(u"Aucune réservation"_s, colonne);
    _vide->setObjectName(u"aucuneReservation"_s);
    _vide->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(_vide, AppTheme::TextStyle::EmptyState);
    layout->addWidget(_vide, 1);

    connect(_chips, &FilterChips::chosen, this, &SallesReservationTab::setFiltre);
    connect(_reserver, &QPushButton::clicked, this, &SallesReservationTab::ouvrirFormulaire);
    // Only the booking's id is passed on. Each handler looks the booking up again, so it works on
    // the list as it stands then.
    connect(delegue, &CardDelegate::buttonClicked, this, [this](const QModelIndex &index, const QString &id) {
        const int reservation = _model->record(index).id;
        if (id == u"checkin")
            confirmerCheckin(reservation);
        else if (id == u"checkout")
            confirmerCheckout(reservation);
        else if (id == u"annuler")
            confirmerAnnulation(reservation);
    });
    actualiser();
}

SallesReservationTab::~SallesReservationTab() = default;

SallesReservationTab::Actions SallesReservationTab::actionsServeur(AuthService &auth)
{
    // Each call builds its service on the spot: the services copy what they need before they wait.
    AuthService *session = &auth;
    // Each lambda keeps a raw pointer to the session, so the AuthService must outlive these
    // actions.
    return Actions{
        .onCreer =
            [session](ReservationSalle r, QList<ReservationSalle> montrees) {
                return ParametresService(*session).creerReservationSalleUneFois(r, montrees);
            },
        .onVerifier =
            [session](ReservationSalle r, QList<ReservationSalle> montrees) {
                return ParametresService(*session).verifierReservationSalle(r, montrees);
            },
        .onRelireClient =
            [session](ReservationSalle r) {
                return ParametresService(*session).lireReservationsSallesDuClient(r);
            },
        .enAttente =
            [session](const ReservationSalle &r) {
                return ParametresService(*session).reservationSalleEnAttente(r);
            },
        .onRelire = [session](int id) { return ParametresService(*session).lireReservationSalle(id); },
        .onDemarrer =
            [session](int id, int salleId) {
                return ParametresService(*session).demarrerReservationSalle(id, salleId);
            },
        .onAnnuler = [session](int id) { return ParametresService(*session).annulerReservationSalle(id); },
    };
}

// Builds a tab whose actions call the server through the given session.
SallesReservationTab *SallesReservationTab::avecServeur(AuthService &auth,
                                                        QList<ReservationSalle> &reservationsSalles,
                                                        QList<SalleConference> salles, QWidget *parent)
{
    return new SallesReservationTab(auth, reservationsSalles, std::move(salles), actionsServeur(auth),
                                    parent);
}

// Only stores the rooms; the list is not redrawn. They are read when the booking form is opened.
void SallesReservationTab::setSalles(QList<SalleConference> salles)
{
    _salles = std::move(salles);
}

void SallesReservationTab::setFiltre(const QString &filtre)
{
    _filtre = filtre;
    _chips->setCurrent(filtre);
    actualiser();
}

// "toutes" means every active booking, not every booking. Any other filter matches the status
// exactly.
QList<ReservationSalle> SallesReservationTab::filtrees() const
{
    QList<ReservationSalle> filtrees;
    for (const ReservationSalle &r : std::as_const(_reservations))
        if (_filtre == u"toutes" ? r.estActive() : r.statut == _filtre)
            filtrees.append(r);
    return filtrees;
}

// The pills count over all bookings, not just the filtered ones. "en cours" hides at zero, while
// the other two always show.
void SallesReservationTab::actualiser()
{
    int actives = 0, enCours = 0, confirmees = 0;
    for (const ReservationSalle &r : std::as_const(_reservations)) {
        if (!r.estActive())
            continue;
        ++actives;
        enCours += r.statut == u"en_cours";
        confirmees += r.statut == u"confirmee";
    }
    _actives->setText(QString::number(actives) + u" actives"_s);
    _enCours->setText(QString::number(enCours) + u" en cours"_s);
    _enCours->setVisible(enCours > 0);
    _confirmees->setText(QString::number(confirmees) + u" confirmées"_s);

    // The model receives copies of the filtered bookings; the cards draw these copies.
    _model->setRecords(filtrees());
    const bool vide = _model->rowCount() == 0;
    _liste->setVisible(!vide);
    _vide->setVisible(vide);
}

// Returns a pointer into _reservations that is valid only until the list changes. Callers copy
// what they need before any wait.
ReservationSalle *SallesReservationTab::_trouver(int id)
{
    for (ReservationSalle &r : _reservations)
        if (r.id == id)
            return &r;
    return nullptr;
}

// An unknown id is ignored, with no refresh.
void SallesReservationTab::_changerStatut(int id, const QString &statut)
{
    if (ReservationSalle *r = _trouver(id)) {
        r->statut = statut;
        actualiser();
    }
}

// The new booking is placed first; the current filter may still hide it.
void SallesReservationTab::_inserer(ReservationSalle reservation)
{
    _reservations.prepend(std::move(reservation));
    actualiser();
}

namespace {
// Creates the booking once, or checks the attempt left unknown; the tab, when it still exists, puts the
// booking made first in its list. One found on the server's list is shown as the server holds it: the
// attempt found may be an earlier one of this client and period, in another hall.
QCoro::Task<Api::Creation> creerPuisInserer(QCoro::Task<Api::Creation> envoi,
                                            SallesReservationTab::Actions actions,
                                            std::function<void(ReservationSalle)> inserer,
                                            ReservationSalle reservation)
{
    // The outcome is returned as is, so the form sees it whether or not anything was inserted.
    const Api::Creation issue = co_await std::move(envoi);
    if (!issue.issue.done() || !issue.id)
        co_return issue;
    reservation.id = *issue.id;
    // With no reply body, the booking is read back by id. If the read fails (outer empty) or finds
    // nothing (inner empty), the local booking is inserted with its new id.
    if (!issue.issue.reply) {
        QCoro::Task<std::optional<std::optional<ReservationSalle>>> lecture = actions.onRelire(*issue.id);
        const std::optional<std::optional<ReservationSalle>> listee = co_await std::move(lecture);
        if (listee && *listee)
            reservation = **listee;
    }
    // inserer may do nothing if the tab has gone.
    inserer(std::move(reservation));
    co_return issue;
}
} // namespace

// Two guards prevent opening the form: no rooms at all, or no room whose status is "disponible" or
// "libre".
void SallesReservationTab::ouvrirFormulaire()
{
    if (_salles.isEmpty()) {
        MessageBar::show(this, u"Aucune salle configurée — ajoutez des salles dans Paramètres"_s,
                         MessageBar::Warning);
        return;
    }
    QList<SalleConference> libres;
    for (const SalleConference &s : std::as_const(_salles))
        if (s.statut == u"disponible" || s.statut == u"libre")
            libres.append(s);
    if (libres.isEmpty()) {
        MessageBar::show(this, u"Aucune salle disponible pour le moment"_s, MessageBar::Warning);
        return;
    }
    // The booking made is put first in the list of the tab, when it still exists.
    const auto inserer = [onglet = QPointer<SallesReservationTab>(this)](ReservationSalle r) {
        if (onglet)
            onglet->_inserer(std::move(r));
    };
    // Builds the form's two callbacks: false sends a creation, true checks an attempt left
    // unknown. Both insert the result through creerPuisInserer. They capture copies of the actions
    // and a guarded inserer, not the tab.
    const auto reserver = [actions = _actions, inserer](bool verifier) {
        return [actions, inserer, verifier](ReservationSalle r, QList<ReservationSalle> montrees) {
            QCoro::Task<Api::Creation> envoi = verifier ? actions.onVerifier(r, std::move(montrees))
                                                        : actions.onCreer(r, std::move(montrees));
            return creerPuisInserer(std::move(envoi), actions, inserer, std::move(r));
        };
    };
    auto *dialog = new ReservationSalleDialog(libres, reserver(false), reserver(true), this);
    dialog->setEnAttente(_actions.enAttente);
    // The booking is planned on the bookings as the tab shows them now.
    dialog->setMontrees(_reservations, _actions.onRelireClient);
    // The form frees itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// The room id and name are copied before the question, because the pointer r may be invalid by the
// time the user confirms. If the session does not start, the status stays unchanged. If the room
// could not be marked occupied, the booking still moves to "en_cours" but a warning is shown.
void SallesReservationTab::confirmerCheckin(int id)
{
    const ReservationSalle *r = _trouver(id);
    if (!r)
        return;
    const int salleId = r->salleId;
    const QString salle = r->salleNom;
    demander(this, u"Check-in — Démarrer la séance ?"_s, u"Confirmer le check-in de "_s + entre(*r),
             u"Check-in"_s, AppTheme::positive(), [this, id, salleId, salle] {
                 Async::when(this, _actions.onDemarrer(id, salleId), [this, id, salle](DemarrageSalle fait) {
                     if (!fait.seanceDemarree) {
                         MessageBar::show(this, u"Erreur lors du check-in"_s, MessageBar::Failure);
                         return;
                     }
                     _changerStatut(id, u"en_cours"_s);
                     if (fait.salleOccupee)
                         MessageBar::show(this, u"Check-in effectué — "_s + salle + u" en cours"_s);
                     else
                         MessageBar::show(this,
                                          u"Check-in effectué — "_s + salle +
                                              u" en cours, mais la salle n'a pas pu être marquée occupée"_s,
                                          MessageBar::Warning);
                 });
             });
}

// The hold check runs before the question and again after confirmation, since the booking may have
// changed or disappeared while the question was open.
void SallesReservationTab::confirmerAnnulation(int id)
{
    const ReservationSalle *r = _trouver(id);
    if (!r || _annulationRetenue(*r))
        return;
    demander(this, u"Annuler la réservation ?"_s, u"Voulez-vous annuler la réservation de "_s + entre(*r),
             u"Annuler"_s, AppTheme::negative(), [this, id] {
                 // A check-out of the booking left unknown while the question was open holds it as well.
                 const ReservationSalle *r = _trouver(id);
                 if (!r || _annulationRetenue(*r))
                     return;
                 // On failure the local status stays as it was.
                 Async::when(this, _actions.onAnnuler(id), [this, id](bool ok) {
                     if (!ok) {
                         MessageBar::show(this,
                                          u"Erreur lors de l'annulation — la réservation est maintenue"_s,
                                          MessageBar::Failure);
                         return;
                     }
                     _changerStatut(id, u"annulee"_s);
                 });
             });
}

// A true result stops the cancellation in both callers. The callback updates the status of the
// booking as read, provided the tab still exists.
bool SallesReservationTab::_annulationRetenue(const ReservationSalle &reservation)
{
    // The check tells what the server holds of the booking: an end found makes it ended here too.
    return AnnulationSalle::retenue(
        this, _auth, reservation,
        [onglet = QPointer<SallesReservationTab>(this)](const ReservationSalle &lue) {
            if (onglet)
                onglet->_changerStatut(lue.id, lue.statut);
        });
}

void SallesReservationTab::confirmerCheckout(int id)
{
    // One check-out dialog at a time: a double click opens it once.
    if (_checkout || !_trouver(id))
        return;
    // The dialog gets a copy of the booking and reads its figures again from the server.
    auto *dialog = new SalleCheckoutDialog(_auth, *_trouver(id), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    _checkout = dialog;
    // On success the booking becomes "terminee" here and the room's name is announced. If the
    // booking has left the list by then, the name is empty and no status changes.
    connect(dialog, &SalleCheckoutDialog::termine, this, [this, id] {
        const ReservationSalle *r = _trouver(id);
        const QString salle = r ? r->salleNom : QString();
        _changerStatut(id, u"terminee"_s);
        MessageBar::show(this, u"Check-out effectué — "_s + salle + u" libérée"_s, AppTheme::closed());
    });
    dialog->open();
}
