// One room reservation in the front desk's list.
#include "screens/hebergements/reservations/reservation_card.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/record_table_model.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
// The three vertical bands of a card; cardHeight adds an 8 px gap after the header and a 9 px gap
// before the action row, so every card is 30 + 8 + 96 + 9 + 34 = 177 px high.
constexpr int hauteurEntete = 30;
constexpr int hauteurCorps = 96;
constexpr int hauteurActions = 34;

// The hébergement department's colour, shared by the room block and the "Séjour" and "Check-out"
// actions.
QColor navyCarte()
{
    return AppTheme::departmentColor(u"hebergement");
}

// The colour is taken by value, so only the copy gets the new alpha and the caller's colour stays
// as it was.
QColor avecOpacite(QColor couleur, qreal opacite)
{
    couleur.setAlphaF(opacite);
    return couleur;
}

// A rounded pill: an optional icon and a text, in a colour on a ground and a border.
int pastille(QPainter *p, QPoint coin, char16_t icone, const QString &texte, const QFont &police,
             const QColor &encre, const QColor &fond, const QColor &bord, bool aDroite)
{
    // The width is the text plus 8 px of padding on each side, plus 16 px when there is an icon (a
    // 14 px icon and a 2 px gap); for example, 40 px of text with an icon gives 72. The width is
    // returned so callers can chain pills along a row.
    const int largeur = QFontMetrics(police).horizontalAdvance(texte) + 16 + (icone ? 16 : 0);
    // With aDroite, coin is the pill's right edge and the pill grows leftwards: coin.x 300 and
    // width 72 give a box starting at 228. The height is always 20.
    const QRect boite(aDroite ? coin.x() - largeur : coin.x(), coin.y(), largeur, 20);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(bord.isValid() ? QPen(bord, 1) : QPen(Qt::NoPen));
    p->setBrush(fond.isValid() ? QBrush(fond) : QBrush(Qt::NoBrush));
    // The half-pixel inset keeps the 1 px border inside the box and sharp under antialiasing.
    p->drawRoundedRect(QRectF(boite).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // Restoring here keeps the pill's pen, brush and antialiasing from reaching the icon, the text
    // and anything drawn after the pill.
    p->restore();
    int x = boite.left() + 8;
    // An icon code of 0 means no icon; the status pill in the header passes 0.
    if (icone) {
        p->drawPixmap(x, boite.top() + 3,
                      MaterialIcons::pixmap(icone, encre, 14, p->device()->devicePixelRatioF()));
        x += 16;
    }
    // The text area stops 6 px short of the pill's right edge.
    CardDelegate::drawText(p, QRect(x, boite.top(), boite.right() - x - 6, boite.height()), texte, police,
                           encre);
    return largeur;
}
} // namespace

// The model is held by reference, so it must outlive the card. avecSejour may be empty; _actions
// then treats every reservation as having no stay to complete.
ReservationCard::ReservationCard(const RecordTableModel<Reservation> &model,
                                 std::function<bool(const Reservation &)> avecSejour, QObject *parent)
    : CardDelegate(parent)
    , _model(model)
    , _avecSejour(std::move(avecSejour))
{}

// rightJustified pads but never truncates: 42 gives "#0042" and 12345 gives "#12345".
QString ReservationCard::numero(int id)
{
    return u"#"_s + QString::number(id).rightJustified(4, u'0');
}

// Calendar nights, as the folio and the invoice count them: 14:00 on the 10th to 11:00 on the 12th is two.
int ReservationCard::nuits(const Reservation &reservation)
{
    return reservation.nbNuits();
}

// The order of the list is the order of the buttons, and both paintCard and buttons pair actions
// with zones by index. Any status not tested here, checked_out included, gets no action.
QList<ReservationCard::Action> ReservationCard::actions(const QString &statut, bool avecSejour)
{
    if (statut == u"en_attente" || statut == u"confirmee")
        return {{u"checked_in"_s, u"Check-in"_s, MaterialIcons::login, AppTheme::positive()}};
    if (statut == u"checked_in") {
        QList<Action> liste;
        if (avecSejour)
            liste.append({u"sejour"_s, u"Séjour"_s, MaterialIcons::editNote, navyCarte()});
        liste.append({u"checked_out"_s, u"Check-out"_s, MaterialIcons::logout, navyCarte()});
        return liste;
    }
    return {};
}

// "direct" and "telephone" share the phone icon; any other source, an empty one included, falls
// back to the language icon.
char16_t ReservationCard::iconeSource(const QString &source)
{
    if (source == u"direct" || source == u"telephone")
        return MaterialIcons::phone;
    if (source == u"walk_in")
        return MaterialIcons::directionsWalk;
    return MaterialIcons::language;
}

QList<ReservationCard::Action> ReservationCard::_actions(const QModelIndex &index) const
{
    const Reservation &r = _model.record(index);
    // The empty std::function is tested before it is called.
    return actions(r.statut, _avecSejour && _avecSejour(r));
}

int ReservationCard::cardHeight(const QModelIndex &, int) const
{
    // The height depends on neither the index nor the width: every card has the same bands.
    return hauteurEntete + 8 + hauteurCorps + 9 + hauteurActions;
}

void ReservationCard::paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const
{
    const AppTheme &theme = AppTheme::current();
    const Reservation &res = _model.record(index);
    const QColor statut = res.couleurStatut();
    const qreal dpr = p->device()->devicePixelRatioF();
    QFont normal = p->font();
    QFont gras = normal;
    gras.setBold(true);
    const QFont petit = AppTheme::font(AppTheme::TextStyle::Small);
    const QFont petitGras = AppTheme::font(AppTheme::TextStyle::SmallStrong);

    // Header band in the status colour.
    const QRect bande(r.left(), r.top(), r.width(), hauteurEntete);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(AppTheme::tint(statut, 0.08));
    p->drawRoundedRect(bande, 8, 8);
    p->setPen(QPen(avecOpacite(statut, 0.15), 1));
    p->drawLine(bande.bottomLeft(), bande.bottomRight());
    p->restore();
    // From the left: the status pill, then the number 8 px after it. From the right: the source
    // pill, then the deposit pill 6 px to its left.
    int x = bande.left() + 6;
    x += pastille(p, {x, bande.top() + 5}, 0, res.statutLabel(), petitGras, theme.onPrimary, statut, QColor(),
                  false);
    drawText(p, QRect(x + 8, bande.top(), 80, bande.height()), numero(res.id), gras, theme.text);
    // droite moves left by the width of the source pill, so the deposit pill lines up against it.
    int droite = bande.right() - 6;
    droite -= pastille(p, {droite, bande.top() + 5}, iconeSource(res.source), res.source, petit,
                       theme.mutedText, QColor(), QColor(), true);
    // The deposit pill appears only for a positive amount; zero or less draws nothing.
    if (res.cautionMontant > 0)
        pastille(p, {droite - 6, bande.top() + 5}, MaterialIcons::shield,
                 Formatters::montant(res.cautionMontant), petitGras, AppTheme::positive(),
                 AppTheme::tint(AppTheme::positive(), 0.12), avecOpacite(AppTheme::positive(), 0.4), true);

    // Body: the room block, then the guest, the amount and three information lines.
    const int haut = bande.bottom() + 8;
    // A 56 × 56 room block; the text column starts 12 px to its right.
    const QRect chambre(r.left(), haut, 56, 56);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(AppTheme::tint(navyCarte(), 0.08));
    p->drawRoundedRect(chambre, 10, 10);
    p->restore();
    drawText(p, QRect(chambre.left(), chambre.top() + 6, 56, 14), u"Ch."_s, petit, navyCarte(),
             Qt::AlignCenter);
    const QFont numeroChambre = AppTheme::font(AppTheme::TextStyle::Figure);
    drawText(p, QRect(chambre.left(), chambre.top() + 20, 56, 30), res.chambreNumero, numeroChambre,
             navyCarte(), Qt::AlignCenter);
    const int xc = chambre.right() + 12;
    const int largeur = r.right() - xc;
    drawText(p, QRect(xc, haut, largeur, 18), res.clientNomComplet(), gras, theme.text);
    drawText(p, QRect(xc, haut + 18, largeur, 18), Formatters::montant(res.montantTotal), gras, theme.text);
    const struct
    {
        char16_t icone;
        QString label;
        QString valeur;
    } lignes[] = {
        {MaterialIcons::login, u"Arrivée"_s, Formatters::dateCompact(res.dateArrivee)},
        {MaterialIcons::logout, u"Départ"_s, Formatters::dateCompact(res.dateDepart)},
        {MaterialIcons::darkMode, u"Durée"_s,
         u"%1 nuit(s) · %2 pers."_s.arg(nuits(res)).arg(res.nbPersonnes)},
    };
    // The information lines start 40 px down, below the name and amount rows (18 + 18) plus a 4 px
    // gap. Three lines of 18 px end at 94, inside the 96 px body.
    int y = haut + 40;
    for (const auto &l : lignes) {
        p->drawPixmap(xc, y + 2, MaterialIcons::pixmap(l.icone, theme.mutedText, 13, dpr));
        const QString label = l.label + u" : "_s;
        // The label is measured so its value starts 4 px after "Arrivée : ", whatever the label's
        // length.
        const int w = QFontMetrics(petit).horizontalAdvance(label) + 4;
        drawText(p, QRect(xc + 18, y, w, 17), label, petit, theme.mutedText);
        drawText(p, QRect(xc + 18 + w, y, largeur - 18 - w, 17), l.valeur, petit, theme.text);
        y += 18;
    }

    // The divider over the action row, drawn even when the status allows no action.
    const int ligne = haut + hauteurCorps + 4;
    p->setPen(QPen(theme.border, 1));
    p->drawLine(r.left(), ligne, r.right(), ligne);

    // The actions: the icon and the label in the action's colour on a light tint of it.
    const QList<Action> liste = _actions(index);
    // liste and zones both come from _actions(index), so they have the same size and match index
    // by index.
    const QList<Button> zones = buttons(r, index);
    QFont libelle = normal;
    libelle.setWeight(QFont::DemiBold);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const Action &a = liste[i];
        const QRect zone = zones[i].rect;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::tint(a.couleur, 0.08));
        p->drawRoundedRect(zone, 8, 8);
        p->restore();
        // The icon and label group is the label plus 20 px (a 15 px icon and a gap), centred in
        // the zone.
        const int w = QFontMetrics(libelle).horizontalAdvance(a.label) + 20;
        const int x0 = zone.center().x() - w / 2;
        p->drawPixmap(x0, zone.center().y() - 7, MaterialIcons::pixmap(a.icone, a.couleur, 15, dpr));
        drawText(p, QRect(x0 + 20, zone.top(), w, zone.height()), a.label, libelle, a.couleur);
    }
}

QList<CardDelegate::Button> ReservationCard::buttons(const QRect &rect, const QModelIndex &index) const
{
    const QList<Action> liste = _actions(index);
    QList<Button> boutons;
    // The buttons are 30 px high and start 30 px above the card's bottom edge.
    const int y = rect.bottom() - hauteurActions + 4;
    // Buttons share the width equally, with 8 px gaps: a width of 300 and two actions give (300 −
    // 8) / 2 = 146 each. Integer division can leave a pixel over at the right. With no actions, no
    // zones are made.
    const int largeur = liste.isEmpty() ? 0 : (rect.width() - 8 * int(liste.size() - 1)) / int(liste.size());
    int x = rect.left();
    for (const Action &a : liste) {
        // Painted by the card itself; the kit only hit-tests the zone.
        boutons.append({a.id, QString(), QColor(Qt::transparent), QRect(x, y, largeur, hauteurActions - 4)});
        x += largeur + 8;
    }
    return boutons;
}
