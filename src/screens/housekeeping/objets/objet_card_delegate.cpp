// A lost-and-found item as a card.
#include "screens/housekeeping/objets/objet_card_delegate.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/record_table_model.h"

#include <QLocale>
#include <QPainter>

using namespace Qt::StringLiterals;
namespace Icon = MaterialIcons;

namespace {
// Side of the square status badge at the card's left; it is also the least card height.
constexpr int carreObjet = 42;
// Side of the square hit area of the menu at the card's right edge.
constexpr int tailleMenuObjet = 30;
} // namespace

ObjetCardDelegate::ObjetCardDelegate(const RecordTableModel<ObjetTrouve> &model, QObject *parent)
    : CardDelegate(parent)
    , _model(model)
{}

// This order sets the order of the filter chips after "Tous", and its first entry is the fallback
// of statut().
QList<StatutObjet> ObjetCardDelegate::statuts()
{
    return {
        {u"en_attente"_s, u"En attente"_s, u"En attente"_s, AppTheme::waiting(), Icon::hourglassEmpty},
        {u"rendu"_s, u"Rendu au client"_s, u"Rendus"_s, AppTheme::positive(), Icon::checkCircle},
        {u"stocke"_s, u"En stock"_s, u"En stock"_s, AppTheme::info(), Icon::inventory2},
    };
}

StatutObjet ObjetCardDelegate::statut(const QString &code)
{
    const QList<StatutObjet> tous = statuts();
    for (const StatutObjet &s : tous)
        if (s.code == code)
            return s;
    // An unknown code takes the look of "en_attente", but buttons() and paintCard compare the raw
    // code, so no menu comes with it.
    return tous.first();
}

QString ObjetCardDelegate::ligneClient(const ObjetTrouve &objet)
{
    // A contact with no name is not shown at all.
    if (!objet.nomClient || objet.nomClient->isEmpty())
        return {};
    QString ligne = u"Client : "_s + *objet.nomClient;
    if (objet.contact && !objet.contact->isEmpty())
        ligne += u" · "_s + *objet.contact;
    return ligne;
}

int ObjetCardDelegate::cardHeight(const QModelIndex &index, int) const
{
    const int h = QFontMetrics(QFont()).height();
    // Two text lines, or three with a client, each h + 4 high. With h = 16 that gives 40, raised
    // to the badge's 42, or 60.
    const int lignes = ligneClient(_model.record(index)).isEmpty() ? 2 : 3;
    return std::max(carreObjet, lignes * (h + 4));
}

QList<CardDelegate::Button> ObjetCardDelegate::buttons(const QRect &rect, const QModelIndex &index) const
{
    // Only an item exactly "en_attente" can be handed back or stored.
    if (_model.record(index).statut != u"en_attente")
        return {};
    // x starts at right - 30 + 1, so the last pixel of the 30 px square falls on rect.right(). It
    // is centred vertically, in the same square where paintCard draws the dots.
    return {{actionMenu, QString(), Qt::transparent,
             QRect(rect.right() - tailleMenuObjet + 1, rect.center().y() - tailleMenuObjet / 2,
                   tailleMenuObjet, tailleMenuObjet)}};
}

void ObjetCardDelegate::paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const
{
    const AppTheme &theme = AppTheme::current();
    const ObjetTrouve &o = _model.record(index);
    const StatutObjet s = statut(o.statut);
    const qreal dpr = p->device()->devicePixelRatioF();
    const QFont base = p->font();
    QFont gras = base;
    gras.setBold(true);
    const QFont petitGras = AppTheme::font(AppTheme::TextStyle::SmallStrong);
    const int h = QFontMetrics(base).height();

    p->drawPixmap(rect.left(), rect.top(),
                  Icon::badge(s.icone, s.couleur, AppTheme::tint(s.couleur, 0.15), carreObjet, 24, 10, dpr));

    // At the right: the menu (when the item waits), then the status chip before it.
    const bool menu = o.statut == u"en_attente";
    int droite = rect.right();
    if (menu) {
        // Centres the 22 px icon in the 30 px square: it is offset by (30 - 22) / 2 = 4.
        p->drawPixmap(droite - tailleMenuObjet + 1 + (tailleMenuObjet - 22) / 2, rect.center().y() - 11,
                      Icon::pixmap(Icon::moreVert, theme.mutedText, 22, dpr));
        // Leaves a 6 px gap between the menu square and the status chip.
        droite -= tailleMenuObjet + 6;
    }
    const QFontMetrics mPuce(petitGras);
    // The chip is the label's width plus 16 and the font's height plus 6. It ends on droite and is
    // centred vertically.
    const QRect puce(droite - mPuce.horizontalAdvance(s.carte) - 16 + 1,
                     rect.center().y() - (mPuce.height() + 6) / 2, mPuce.horizontalAdvance(s.carte) + 16,
                     mPuce.height() + 6);
    drawBadge(p, puce.topLeft(), s.carte, s.couleur, petitGras);

    const int gauche = rect.left() + carreObjet + 12;
    // The text column runs from past the badge to 12 px before the chip, so a long description is
    // cut before it reaches the chip.
    const int largeur = puce.left() - 12 - gauche;
    int y = rect.top();
    drawText(p, QRect(gauche, y, largeur, h + 2), o.description, gras, theme.text);
    y += h + 4;
    // Where and when it was found.
    p->drawPixmap(gauche, y + (h - 14) / 2, Icon::pixmap(Icon::bed, theme.mutedText, 14, dpr));
    const QString chambre = u"Chambre "_s + o.chambreNumero;
    // The room text gets exactly its own width, so the clock and the date follow right after it.
    const int wChambre = QFontMetrics(base).horizontalAdvance(chambre) + 2;
    drawText(p, QRect(gauche + 18, y, wChambre, h), chambre, base, theme.mutedText);
    const int xHeure = gauche + 18 + wChambre + 12;
    p->drawPixmap(xHeure, y + (h - 14) / 2, Icon::pixmap(Icon::accessTime, theme.mutedText, 14, dpr));
    // std::max stops the date's width from going negative when the room text already fills the
    // column.
    drawText(p, QRect(xHeure + 18, y, std::max(0, gauche + largeur - xHeure - 18), h),
             QLocale(QLocale::French, QLocale::France).toString(o.dateTrouve, u"dd/MM/yyyy HH:mm"_s), base,
             theme.mutedText);
    y += h + 4;
    // The third line is drawn only when ligneClient gives text, which is the same test cardHeight
    // uses to add the third line.
    if (const QString client = ligneClient(o); !client.isEmpty())
        drawText(p, QRect(gauche, y, largeur, h), client, base, theme.text);
}
