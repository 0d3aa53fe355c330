// The card of one closing on a narrow window.
#include "screens/caisse/arrets/arret_card_delegate.h"

#include "base/formatters.h"
#include "documents/historique_arrets_pdf.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
// The heights of the card's sections; cardHeight adds them up and paintCard steps down by the same
// amounts.
constexpr int hauteurBande = 48;
constexpr int hauteurPeriode = 28;
constexpr int hauteurMode = 44;
constexpr int hauteurTotal = 28;
constexpr int ecart = 8;

void separateur(QPainter *painter, int y, const QRect &rect)
{
    painter->setPen(AppTheme::current().border);
    painter->drawLine(rect.left(), y, rect.right(), y);
}
} // namespace

ArretCardDelegate::ArretCardDelegate(const RecordTableModel<ArretHistorique> &model, QColor couleur,
                                     QObject *parent)
    : CardDelegate(parent)
    , _model(model)
    , _couleur(std::move(couleur))
{}

int ArretCardDelegate::cardHeight(const QModelIndex &, int) const
{
    // The height is fixed whatever the index or width: 48 + 8 + 28 + 8 + 3 × 44 + 8 + 28 = 260,
    // with three mode lines to match the three entries painted.
    return hauteurBande + ecart + hauteurPeriode + ecart + 3 * hauteurMode + ecart + hauteurTotal;
}

void ArretCardDelegate::paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const ArretHistorique &a = _model.record(index);
    const AppTheme &theme = AppTheme::current();

    // The band: date over time at the left; the agent in italics and the count at the right.
    const QRect bande(rect.left(), rect.top(), rect.width(), hauteurBande);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppTheme::tint(_couleur, 0.1));
    painter->drawRoundedRect(bande, 8, 8);
    // The band is inset 10 px at the sides and 4 px at the top and bottom, so 48 becomes 40: the
    // date sits in the upper 20 px and the time in the lower 20 px of the left half.
    const QRect interieur = bande.adjusted(10, 4, -10, -4);
    const int moitie = interieur.height() / 2;
    drawText(painter, QRect(interieur.left(), interieur.top(), interieur.width() / 2, moitie),
             HistoriqueArretsPdf::jourStr(a.createdAt), AppTheme::font(AppTheme::TextStyle::ListStrong),
             theme.text);
    drawText(painter, QRect(interieur.left(), interieur.top() + moitie, interieur.width() / 2, moitie),
             HistoriqueArretsPdf::heureStr(a.createdAt), AppTheme::font(AppTheme::TextStyle::Detail),
             theme.mutedText);
    const QFont badge = AppTheme::font(AppTheme::TextStyle::SmallStrong);
    const QString tx = QString::number(a.nbTransactions) + u" tx"_s;
    // The badge's width is the text's advance plus 16 px of padding, and it is placed so its right
    // edge meets the inner right edge. It is centred vertically as if it were the font height plus
    // 6 px tall.
    const int largeurBadge = QFontMetrics(badge).horizontalAdvance(tx) + 16;
    const QRect badgeTx = drawBadge(painter,
                                    QPoint(interieur.right() - largeurBadge + 1,
                                           interieur.center().y() - (QFontMetrics(badge).height() + 6) / 2),
                                    tx, _couleur, badge);
    // The agent is drawn only when one is set. Its area runs from the middle of the band to one
    // gap before the left edge of the drawn badge.
    if (a.agentNom) {
        const QRect agent(interieur.left() + interieur.width() / 2, interieur.top(),
                          badgeTx.left() - ecart - interieur.left() - interieur.width() / 2,
                          interieur.height());
        QFont italique = AppTheme::font(AppTheme::TextStyle::Detail);
        italique.setItalic(true);
        drawText(painter, agent, *a.agentNom, italique, theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);
    }

    // The period, after a clock.
    int y = bande.bottom() + 1 + ecart;
    const QFont icones = MaterialIcons::font(16);
    drawText(painter, QRect(rect.left(), y, 20, hauteurPeriode), QString(QChar(MaterialIcons::schedule)),
             icones, theme.mutedText);
    // The clock takes a 20 px column, and the text starts at 24 px to leave a 4 px space.
    drawText(painter, QRect(rect.left() + 24, y, rect.width() - 24, hauteurPeriode),
             HistoriqueArretsPdf::periodeStr(a.periodeDebut) + u" → "_s +
                 HistoriqueArretsPdf::periodeStr(a.periodeFin),
             AppTheme::font(AppTheme::TextStyle::Detail), theme.text);
    // Half a gap goes before the separator and half after it, so each separator uses one full gap,
    // which is what cardHeight counts.
    y += hauteurPeriode + ecart / 2;
    separateur(painter, y, rect);
    y += ecart / 2;

    // The second string of each entry is the key that picks the mode's colour.
    const struct
    {
        QString libelle;
        QString mode;
        double sys, cnt, ecart;
    } modes[] = {
        {u"Espèces"_s, u"especes"_s, a.sysEspeces, a.cntEspeces, a.ecartEspeces},
        {u"Mobile Money"_s, u"mobile_money"_s, a.sysMobile, a.cntMobile, a.ecartMobile},
        {u"Carte"_s, u"carte"_s, a.sysCarte, a.cntCarte, a.ecartCarte},
    };
    for (const auto &m : modes) {
        _ligneMode(painter, QRect(rect.left(), y, rect.width(), hauteurMode), m.libelle,
                   AppTheme::paymentModeColor(m.mode), m.sys, m.cnt, m.ecart);
        y += hauteurMode;
    }
    y += ecart / 2;
    separateur(painter, y, rect);
    y += ecart / 2;
    // The label and the amount share one rectangle, one aligned left and the other right.
    const QRect total(rect.left(), y, rect.width(), hauteurTotal);
    drawText(painter, total, u"TOTAL sys"_s, AppTheme::font(AppTheme::TextStyle::ListStrong), theme.text);
    drawText(painter, total, Formatters::montant(a.sysTotal()),
             AppTheme::font(AppTheme::TextStyle::ListFigure), _couleur, Qt::AlignRight | Qt::AlignVCenter);
}

void ArretCardDelegate::_ligneMode(QPainter *painter, const QRect &rect, const QString &libelle,
                                   const QColor &couleur, double sys, double cnt, double ecartMode) const
{
    const AppTheme &theme = AppTheme::current();
    painter->setPen(Qt::NoPen);
    painter->setBrush(couleur);
    // A 3 px bar inset 6 px at the top and bottom: a 44 px line gives a 32 px bar.
    painter->drawRoundedRect(QRect(rect.left(), rect.top() + 6, 3, rect.height() - 12), 1.5, 1.5);

    const QFont badge = AppTheme::font(AppTheme::TextStyle::SmallStrong);
    const QString texteEcart = HistoriqueArretsPdf::ecartStr(ecartMode);
    // A gap of exactly zero gets the positive colour.
    const QColor couleurEcart = ecartMode >= 0 ? AppTheme::positive() : AppTheme::negative();
    const int largeurBadge = QFontMetrics(badge).horizontalAdvance(texteEcart) + 16;
    drawBadge(
        painter,
        QPoint(rect.right() - largeurBadge + 1, rect.center().y() - (QFontMetrics(badge).height() + 6) / 2),
        texteEcart, couleurEcart, badge);

    // The text starts 12 px in, past the bar, and stops one gap before the badge. Its two halves
    // hold the label above and the amounts below.
    const QRect texte(rect.left() + 12, rect.top() + 2, rect.width() - 12 - largeurBadge - ecart,
                      rect.height() - 4);
    const int moitie = texte.height() / 2;
    drawText(painter, QRect(texte.left(), texte.top(), texte.width(), moitie), libelle,
             AppTheme::font(AppTheme::TextStyle::DetailStrong), theme.text);
    drawText(painter, QRect(texte.left(), texte.top() + moitie, texte.width(), moitie),
             u"sys : %1  ·  cpt : %2"_s.arg(Formatters::montant(sys), Formatters::montant(cnt)),
             AppTheme::font(AppTheme::TextStyle::Detail), theme.mutedText);
}
