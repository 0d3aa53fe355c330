// One stay of the police register as a card.
#include "screens/hebergements/sejours/sejour_card_delegate.h"

#include "documents/fiche_police_service.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/record_table_model.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

using namespace Qt::StringLiterals;

// The model and the selection are held by reference, so both must outlive the delegate; peutAgir
// decides once whether the card gets its menu icon and its menu and edit buttons.
SejourCardDelegate::SejourCardDelegate(const RecordTableModel<Sejour> &model, const QSet<int> &selection,
                                       bool peutAgir, QObject *parent)
    : CardDelegate(parent)
    , _model(model)
    , _selection(selection)
    , _peutAgir(peutAgir)
{}

QString SejourCardDelegate::date(const std::optional<QString> &texte)
{
    // A missing date and an empty stored text both show as the dash, so the card cannot tell them
    // apart.
    if (!texte || texte->isEmpty())
        return u"–"_s;
    return FichePoliceService::fmt(*texte);
}

bool SejourCardDelegate::selectionne(const QModelIndex &index) const
{
    // Ticks are looked up by the stay's id, not by the row, so a ticked stay stays ticked when the
    // rows are reordered or filtered.
    return _selection.contains(_model.record(index).id);
}

QColor SejourCardDelegate::borderColor(const QModelIndex &index) const
{
    return selectionne(index) ? AppTheme::current().navy : CardDelegate::borderColor(index);
}

QColor SejourCardDelegate::fillColor(const QModelIndex &index) const
{
    // A ticked card gets a faint navy fill (6 % tint) to go with its navy border; unticked cards
    // keep the base delegate's colours.
    return selectionne(index) ? AppTheme::tint(AppTheme::current().navy, 0.06)
                              : CardDelegate::fillColor(index);
}

void SejourCardDelegate::paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const
{
    const AppTheme &theme = AppTheme::current();
    const Sejour &s = _model.record(index);
    // In dark mode the primary colour stands in for navy on the avatar, initial and badges.
    const QColor navy = theme.darkMode ? theme.primary : theme.navy;
    // The device pixel ratio is passed to each icon pixmap so the icons are drawn at the screen's
    // real resolution.
    const qreal dpr = p->device()->devicePixelRatioF();
    QFont f = p->font();
    QFont gras = f;
    gras.setBold(true);
    const QFont petit = AppTheme::font(AppTheme::TextStyle::Small);

    QStyleOptionButton coche;
    // The drawn tick box uses the same rectangle as the "cocher" button in buttons(), so a click
    // on the box hits that button.
    coche.rect = caseACocher(r);
    coche.state = QStyle::State_Enabled | (selectionne(index) ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &coche, p);

    // The avatar starts 30 px in, past the 20 px tick box and a gap, and is a 40 × 40 circle.
    const QRect avatar(r.left() + 30, r.top() + 2, 40, 40);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(AppTheme::tint(navy, 0.12));
    p->drawEllipse(avatar);
    p->restore();
    const QString nom = s.clientNomComplet();
    // The initial is the first letter of the full name, upper-cased, or "?" when the name is
    // empty.
    drawText(p, avatar, nom.isEmpty() ? u"?"_s : nom.left(1).toUpper(), gras, navy, Qt::AlignCenter);

    const int x = avatar.right() + 12;
    // When the menu is shown, 32 px are kept free on the right for its 24 px box and a margin.
    const int largeur = r.right() - (_peutAgir ? 32 : 0) - x;
    drawText(p, QRect(x, r.top(), largeur, 20), nom, gras, theme.text);
    int xl = x;
    if (!s.chambreNumero.isEmpty()) {
        p->drawPixmap(xl, r.top() + 24, MaterialIcons::pixmap(MaterialIcons::bed, theme.mutedText, 14, dpr));
        const QString chambre = u"Ch. "_s + s.chambreNumero;
        const int w = QFontMetrics(petit).horizontalAdvance(chambre) + 4;
        drawText(p, QRect(xl + 18, r.top() + 21, w, 20), chambre, petit, theme.mutedText);
        // The date row moves right by icon (18) plus text width plus 10; for example, a 40 px "Ch.
        // 12" gives w = 44 and moves xl by 72.
        xl += 18 + w + 10;
    }
    p->drawPixmap(xl, r.top() + 24,
                  MaterialIcons::pixmap(MaterialIcons::calendarToday, theme.mutedText, 14, dpr));
    // The dates take whatever width is left up to the end of the name column.
    drawText(p, QRect(xl + 18, r.top() + 21, x + largeur - xl - 18, 20),
             date(s.dateEntree) + u" → "_s + date(s.dateSortie), petit, theme.mutedText);
    const QRect motif = drawBadge(p, QPoint(x, r.top() + 44), Sejour::labelMotif(s.motifVoyage), navy, petit);
    if (!s.clientNationalite.isEmpty())
        drawBadge(p, QPoint(motif.right() + 6, r.top() + 44), s.clientNationalite, navy, petit);
    if (_peutAgir)
        p->drawPixmap(menu(r).topLeft() + QPoint(2, 2),
                      MaterialIcons::pixmap(MaterialIcons::moreVert, theme.mutedText, 20, dpr));
}

QList<CardDelegate::Button> SejourCardDelegate::buttons(const QRect &rect, const QModelIndex &) const
{
    QList<Button> liste{Button{u"cocher"_s, QString(), QColor(Qt::transparent), caseACocher(rect)}};
    if (_peutAgir) {
        liste.append(Button{u"menu"_s, QString(), QColor(Qt::transparent), menu(rect)});
        // The edit button spans the whole card, so it overlaps the tick box and the menu listed
        // before it.
        liste.append(Button{u"modifier"_s, QString(), QColor(Qt::transparent), rect});
    }
    return liste;
}
