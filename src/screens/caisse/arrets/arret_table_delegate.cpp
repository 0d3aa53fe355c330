// The wide table of a department's closings.
#include "screens/caisse/arrets/arret_table_delegate.h"

#include "base/formatters.h"
#include "documents/historique_arrets_pdf.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
using Histo = HistoriqueArretsPdf;

// Column widths in column order, read by largeur and sizeHint; a column must be 0 to 7. They add
// up to 1073 px.
constexpr int largeurs[] = {130, 190, 48, 155, 155, 155, 125, 115};
// The header is two bands, a 36 px title over a 22 px subtitle, 58 px in all.
constexpr int hauteurTitre = 36;
constexpr int hauteurSousTitre = 22;
constexpr int marge = 8;

struct Mode
{
    double sys;
    double cnt;
    double ecart;
};

// Any column other than Especes or Mobile returns the card figures; here it is only called for the
// three mode columns.
Mode mode(const ArretHistorique &a, int colonne)
{
    switch (colonne) {
    case ArretTableDelegate::Especes:
        return {a.sysEspeces, a.cntEspeces, a.ecartEspeces};
    case ArretTableDelegate::Mobile:
        return {a.sysMobile, a.cntMobile, a.ecartMobile};
    default:
        return {a.sysCarte, a.cntCarte, a.ecartCarte};
    }
}

// A gap of exactly zero counts as positive.
QColor couleurEcart(double ecart)
{
    return ecart >= 0 ? AppTheme::positive() : AppTheme::negative();
}

// The single-line form of a mode cell, used for the model's column text, whereas paint draws the
// same three values on stacked lines.
QString texteMode(const ArretHistorique &a, int colonne)
{
    const Mode m = mode(a, colonne);
    return u"sys %1 · compté %2 · écart %3"_s.arg(Formatters::montant(m.sys), Formatters::montant(m.cnt),
                                                  Histo::ecartStr(m.ecart));
}
} // namespace

ArretTableDelegate::ArretTableDelegate(const RecordTableModel<ArretHistorique> &model, QColor couleur,
                                       QObject *parent)
    : QStyledItemDelegate(parent)
    , _model(model)
    , _couleur(std::move(couleur))
{}

// paint and lignes choose what to draw by index.column() compared with the delegate's column
// constants, so this order must follow those constants.
QList<RecordTableModel<ArretHistorique>::Column> ArretTableDelegate::colonnes()
{
    using A = ArretHistorique;
    return {
        {u"Date arrêt"_s,
         [](const A &a) {
             // trimmed() removes the joining space when one of the two parts is empty.
             return (Histo::jourStr(a.createdAt) + u' ' + Histo::heureStr(a.createdAt)).trimmed();
         }},
        {u"Période couverte"_s,
         [](const A &a) {
             return Histo::periodeStr(a.periodeDebut) + u" → "_s + Histo::periodeStr(a.periodeFin);
         }},
        {u"Tx"_s, [](const A &a) { return QString::number(a.nbTransactions); }, Qt::AlignCenter},
        {u"Espèces"_s, [](const A &a) { return texteMode(a, Especes); }, Qt::AlignRight | Qt::AlignVCenter},
        {u"Mobile Money"_s, [](const A &a) { return texteMode(a, Mobile); },
         Qt::AlignRight | Qt::AlignVCenter},
        {u"Carte"_s, [](const A &a) { return texteMode(a, Carte); }, Qt::AlignRight | Qt::AlignVCenter},
        {u"Total sys"_s, [](const A &a) { return Formatters::montant(a.sysTotal()); },
         Qt::AlignRight | Qt::AlignVCenter},
        {u"Agent"_s, [](const A &a) { return a.agentNom.value_or(u"—"_s); }},
    };
}

int ArretTableDelegate::largeur(int colonne)
{
    return largeurs[colonne];
}

// Each entry is one line of the cell with its colour. A mode column gives system, counted and gap,
// the same order as the header's subtitle.
QList<std::pair<QString, QColor>> ArretTableDelegate::lignes(const ArretHistorique &a, int colonne) const
{
    const AppTheme &theme = AppTheme::current();
    switch (colonne) {
    case DateArret:
        return {{Histo::jourStr(a.createdAt), theme.text}, {Histo::heureStr(a.createdAt), theme.mutedText}};
    case Periode:
        return {{Histo::periodeStr(a.periodeDebut), theme.text},
                {u"→ "_s + Histo::periodeStr(a.periodeFin), theme.text}};
    case Tx:
        return {{QString::number(a.nbTransactions), _couleur}};
    case Especes:
    case Mobile:
    case Carte: {
        const Mode m = mode(a, colonne);
        return {{Formatters::montant(m.sys), theme.text},
                {Formatters::montant(m.cnt), theme.mutedText},
                {Histo::ecartStr(m.ecart), couleurEcart(m.ecart)}};
    }
    case TotalSys:
        return {{Formatters::montant(a.sysTotal()), _couleur}};
    // Any column not matched above shows the agent, or "—" when there is none.
    default:
        return {{a.agentNom.value_or(u"—"_s), theme.text}};
    }
}

void ArretTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const AppTheme &theme = AppTheme::current();
    const ArretHistorique &a = _model.record(index);
    const int colonne = index.column();
    painter->save();
    // Every second row faintly shaded, a thin line under each.
    if (index.row() % 2 == 1)
        painter->fillRect(option.rect, AppTheme::tint(theme.text, 0.035));
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, theme.selection);
    painter->setPen(theme.border);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

    const auto textes = lignes(a, colonne);
    // The same alignment rule as ArretTableHeader::paintSection, so figures line up under their
    // headings.
    const Qt::Alignment alignement =
        colonne == Tx
            ? Qt::Alignment(Qt::AlignCenter)
            : (colonne >= Especes && colonne <= TotalSys ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    QFont normale = option.font;
    QFont grasse = option.font;
    grasse.setBold(true);
    // Lines are spaced by the bold font's height plus 1 and centred as a block. For example, a 60
    // px cell with three 18 px lines gives y = top + (60 − 54) / 2 = top + 3.
    const int hauteur = QFontMetrics(grasse).height() + 1;
    const QRect zone = option.rect.adjusted(marge, 0, -marge, 0);
    int y = zone.top() + (zone.height() - hauteur * int(textes.size())) / 2;
    for (int i = 0; i < textes.size(); ++i) {
        // Bold: the date, the transaction count, the total.
        const bool gras = i == 0 && (colonne == DateArret || colonne == Tx || colonne == TotalSys);
        CardDelegate::drawText(painter, QRect(zone.left(), y, zone.width(), hauteur), textes[i].first,
                               gras ? grasse : normale, textes[i].second, alignement);
        y += hauteur;
    }
    painter->restore();
}

QSize ArretTableDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // Widths come from the same table as largeur; every row has the same height.
    return {largeurs[index.column()], hauteurLigne};
}

ArretTableHeader::ArretTableHeader(QColor couleur, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
    , _couleur(std::move(couleur))
{
    // Fixed sections cannot be resized by dragging, and clicks on the header do nothing.
    setSectionResizeMode(QHeaderView::Fixed);
    setHighlightSections(false);
    setSectionsClickable(false);
}

QSize ArretTableHeader::sizeHint() const
{
    // Only the height is changed: the two bands on top of each other.
    return {QHeaderView::sizeHint().width(), hauteurTitre + hauteurSousTitre};
}

void ArretTableHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const AppTheme &theme = AppTheme::current();
    painter->save();
    const QRect titre(rect.left(), rect.top(), rect.width(), hauteurTitre);
    // The subtitle band takes whatever height is left under the title.
    const QRect sousTitre(rect.left(), rect.top() + hauteurTitre, rect.width(), rect.height() - hauteurTitre);
    painter->fillRect(rect, AppTheme::tint(_couleur, 0.1));
    painter->setPen(AppTheme::tint(_couleur, 0.3));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    QFont gras = font();
    gras.setBold(true);
    const int colonne = logicalIndex;
    const bool chiffres = colonne >= ArretTableDelegate::Especes && colonne <= ArretTableDelegate::TotalSys;
    const Qt::Alignment alignement = (colonne == ArretTableDelegate::Tx ? Qt::AlignHCenter
                                      : chiffres                        ? Qt::AlignRight
                                                                        : Qt::AlignLeft) |
                                     Qt::AlignVCenter;
    CardDelegate::drawText(painter, titre.adjusted(marge, 0, -marge, 0),
                           model()->headerData(logicalIndex, Qt::Horizontal).toString(), gras, _couleur,
                           alignement);
    // The subtitle appears only over the three mode columns and names their three stacked lines.
    if (colonne >= ArretTableDelegate::Especes && colonne <= ArretTableDelegate::Carte) {
        const QFont petite = AppTheme::font(AppTheme::TextStyle::Small);
        CardDelegate::drawText(painter, sousTitre.adjusted(marge, 0, -marge, 0),
                               u"sys  ·  compté  ·  écart"_s, petite, theme.mutedText,
                               Qt::AlignRight | Qt::AlignVCenter);
    }
    painter->restore();
}
