// Today's arrivals (check-in) and today's departures (check-out), as cards, taken from the planning's
// reservation list; "today" is read from the clock each time the list is given.
#include "screens/planning/mouvements/mouvements_tab.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "services/reservations_service.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/confirmation.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
// Positive for arrivals, negative for departures; the tile and the action button both take their
// colour from here.
QColor couleurDe(bool arrivee)
{
    return arrivee ? AppTheme::positive() : AppTheme::negative();
}

// One arrival or departure: the room tile, the guest and the amount, the stay, the persons and the
// source, and the check-in or check-out button.
class MouvementDelegate : public CardDelegate
{
public:
    // Keeps a reference to the model, which must outlive the delegate; in MouvementsTab the model
    // is a child of the tab and the delegate a child of the list.
    MouvementDelegate(const RecordTableModel<Reservation> &model, bool arrivee, QObject *parent)
        : CardDelegate(parent)
        , _model(model)
        , _arrivee(arrivee)
    {}

    // Every card is 112 pixels high, whatever its content: three text rows at offsets 0, 24 and
    // 46, and the 32-pixel button against the bottom edge.
    int cardHeight(const QModelIndex &, int) const override { return 112; }

    void paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const override
    {
        const AppTheme &theme = AppTheme::current();
        const Reservation &res = _model.record(index);
        const QColor couleur = couleurDe(_arrivee);
        const qreal dpr = p->device()->devicePixelRatioF();
        const QFont police = p->font();
        QFont gras = police;
        gras.setBold(true);

        // A 56-pixel square at the card's top-left corner; save and restore keep the antialiasing,
        // empty pen and fill brush from reaching the text drawn afterwards.
        const QRect tuile(r.left(), r.top(), 56, 56);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(couleur);
        p->drawRoundedRect(tuile, 10, 10);
        p->restore();
        const QColor surTuile = theme.onPrimary;
        // The tile is split in two: "Ch." in the strip from 6 to 26 pixels down, the room number
        // in bold from 24 to 50.
        drawText(p, tuile.adjusted(0, 6, 0, -30), u"Ch."_s, police, surTuile, Qt::AlignCenter);
        drawText(p, tuile.adjusted(2, 24, -2, -6), res.chambreNumero, gras, surTuile, Qt::AlignCenter);

        // The text column starts 12 pixels after the tile; the amount keeps the last 150 pixels
        // and the name gets largeur - 156. For a card spanning x 0 to 399: x is 67, largeur 332,
        // the name box is 176 wide and ends at 243, the amount box starts at 249.
        const int x = tuile.right() + 12;
        const int largeur = r.right() - x;
        drawText(p, QRect(r.right() - 150, r.top(), 150, 22), Formatters::montant(res.montantTotal), gras,
                 theme.text, Qt::AlignRight | Qt::AlignVCenter);
        drawText(p, QRect(x, r.top(), largeur - 156, 22), res.clientNomComplet(), gras, theme.text);
        // An arrival card shows the nights and the departure date; a departure card shows the
        // arrival date, then the nights.
        const QString sejour = _arrivee ? QString::number(res.nbNuits()) + u" nuit(s) · Départ "_s +
                                              Formatters::dateJour(res.dateDepart)
                                        : u"Arrivé le "_s + Formatters::dateJour(res.dateArrivee) + u" · "_s +
                                              QString::number(res.nbNuits()) + u" nuit(s)"_s;
        const char16_t icone = _arrivee ? MaterialIcons::nightsStay : MaterialIcons::login;
        p->drawPixmap(x, r.top() + 27, MaterialIcons::pixmap(icone, theme.mutedText, 14, dpr));
        drawText(p, QRect(x + 18, r.top() + 24, largeur - 18, 20), sejour, police, theme.mutedText);
        p->drawPixmap(x, r.top() + 49,
                      MaterialIcons::pixmap(MaterialIcons::people, theme.mutedText, 14, dpr));
        drawText(p, QRect(x + 18, r.top() + 46, largeur - 18, 20),
                 QString::number(res.nbPersonnes) + u" pers. · "_s + res.source, police, theme.mutedText);
    }

    QList<Button> buttons(const QRect &rect, const QModelIndex &) const override
    {
        const QString texte = _arrivee ? u"Check-in"_s : u"Check-out"_s;
        // One button, 120 by 32, in the card's bottom-right corner.
        return {Button{_arrivee ? u"checkin"_s : u"checkout"_s, texte, couleurDe(_arrivee),
                       QRect(rect.right() - 120, rect.bottom() - 32, 120, 32)}};
    }

private:
    const RecordTableModel<Reservation> &_model;
    bool _arrivee;
};

// Arrivals are stays starting on jour whose status is confirmee or en_attente; departures are
// stays ending on jour whose status is checked_in. Only the calendar date counts, not the hour,
// and the input order is kept.
QList<Reservation> duJour(const QList<Reservation> &reservations, QDate jour, bool arrivee)
{
    QList<Reservation> liste;
    for (const Reservation &r : reservations) {
        const bool retenue =
            arrivee ? r.dateArrivee.date() == jour && (r.statut == u"confirmee" || r.statut == u"en_attente")
                    : r.dateDepart.date() == jour && r.statut == u"checked_in";
        if (retenue)
            liste.append(r);
    }
    return liste;
}
} // namespace

// The model's single column gives each row a text of room, guest and amount, while the delegate
// paints the card.
MouvementsTab::MouvementsTab(bool arrivee, QWidget *parent)
    : TabPage(parent)
    , _arrivee(arrivee)
    , _model(new RecordTableModel<Reservation>({{arrivee ? u"Arrivée"_s : u"Départ"_s,
                                                 [](const Reservation &r) {
                                                     return u"Chambre "_s + r.chambreNumero + u", "_s +
                                                            r.clientNomComplet() + u", "_s +
                                                            Formatters::montant(r.montantTotal);
                                                 }}},
                                               this))
{
    _liste = new CardListView;
    _liste->setObjectName(arrivee ? u"listeArrivees"_s : u"listeDeparts"_s);
    _liste->setAccessibleName(arrivee ? u"Arrivées du jour"_s : u"Départs du jour"_s);
    _liste->setModel(_model);
    // With the viewport not filling its background, the tab's own background shows between cards.
    _liste->viewport()->setAutoFillBackground(false);
    auto *delegue = new MouvementDelegate(*_model, arrivee, _liste);
    _liste->setItemDelegate(delegue);
    // Any button on a card calls agir with that row's reservation; the subclass decides between
    // check-in and check-out.
    connect(delegue, &CardDelegate::buttonClicked, this,
            [this](const QModelIndex &index, const QString &) { agir(_model->record(index)); });
    setContent(_liste);
    setEmptyState(MaterialIcons::checkCircle,
                  arrivee ? u"Aucune arrivée prévue aujourd'hui"_s : u"Aucun départ prévu aujourd'hui"_s);
}

// The same filter with the day given explicitly, where setReservations reads it from the clock.
QList<Reservation> MouvementsTab::arrivees(const QList<Reservation> &reservations, QDate jour)
{
    return duJour(reservations, jour, true);
}

QList<Reservation> MouvementsTab::departs(const QList<Reservation> &reservations, QDate jour)
{
    return duJour(reservations, jour, false);
}

void MouvementsTab::setReservations(const QList<Reservation> &reservations)
{
    // The day is read from Clock on each call, so a list given after midnight is filtered on the
    // new day; an empty result switches the tab to its empty state.
    _model->setRecords(duJour(reservations, Clock::now().date(), _arrivee));
    setState(_model->rowCount() > 0 ? State::Content : State::Empty);
}

// ---- Arrivals ----

ArriveesTab::ArriveesTab(AuthService &auth, std::function<void()> onRefresh, QWidget *parent)
    : MouvementsTab(true, parent)
    , _auth(auth)
    , _onRefresh(std::move(onRefresh))
{
    setObjectName(u"arriveesTab"_s);
}

// Asks for confirmation first; the reservation is captured by value, so the check-in uses the row
// as it was shown even if the model changes meanwhile.
void ArriveesTab::agir(const Reservation &r)
{
    Confirmation::demander(this, u"Confirmer le Check-in"_s,
                           u"Enregistrer l'arrivée de "_s + r.clientNomComplet() + u" en chambre "_s +
                               r.chambreNumero + u" ?"_s,
                           u"Annuler"_s, u"Confirmer"_s, AppTheme::positive(), [this, r] { _checkin(r); });
}

void ArriveesTab::_checkin(const Reservation &r)
{
    // Sets the status to checked_in; this tab never edits its own model, so the card leaves the
    // list only when _onRefresh reloads the planning and a new list comes in.
    Async::when(this, ReservationsService(_auth).changerStatut(r.id, u"checked_in"_s), [this, r](bool fait) {
        if (!fait) {
            MessageBar::show(this, u"Erreur lors du check-in"_s, MessageBar::Failure);
            return;
        }
        MessageBar::show(this, u"Check-in de "_s + r.clientNomComplet() + u" enregistré"_s,
                         MessageBar::Success);
        if (_onRefresh)
            _onRefresh();
    });
}

// ---- Departures ----

DepartsTab::DepartsTab(std::function<void(Reservation)> onCheckout, QWidget *parent)
    : MouvementsTab(false, parent)
    , _onCheckout(std::move(onCheckout))
{
    setObjectName(u"departsTab"_s);
}

// No request is sent here: after confirmation, the reservation is handed to _onCheckout, and the
// confirmation text shows the total amount.
void DepartsTab::agir(const Reservation &r)
{
    Confirmation::demander(this, u"Confirmer le Check-out"_s,
                           u"Enregistrer le départ de "_s + r.clientNomComplet() + u" de la chambre "_s +
                               r.chambreNumero + u" ?\n\nMontant total : "_s +
                               Formatters::montant(r.montantTotal),
                           u"Annuler"_s, u"Confirmer"_s, AppTheme::negative(), [this, r] {
                               if (_onCheckout)
                                   _onCheckout(r);
                           });
}
