// A cleaning task row as a card.
#include "screens/housekeeping/taches/tache_card_delegate.h"

#include "models/chambre.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/record_table_model.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

using namespace Qt::StringLiterals;
namespace Icon = MaterialIcons;

namespace {
// Side of the status icon at the card's top left; it is also a least card height.
constexpr int tailleStatutTache = 26;
// Side of each square action, stacked at the card's right with 6 px between them.
constexpr int tailleActionTache = 34;

QFont petiteTache(bool gras = false)
{
    return AppTheme::font(gras ? AppTheme::TextStyle::Badge : AppTheme::TextStyle::Tiny);
}

// A small chip at x on the line: text in white on color, or in color on an outline.
int puceTache(QPainter *p, int x, const QRect &ligne, const QString &texte, const QColor &couleur,
              bool pleine)
{
    const QFont f = petiteTache(true);
    const QFontMetrics m(f);
    // The chip is the text's width plus 10 and the font's height plus 2, centred on the line's
    // middle.
    const QRect r(x, ligne.center().y() - (m.height() + 2) / 2, m.horizontalAdvance(texte) + 10,
                  m.height() + 2);
    p->setPen(pleine ? Qt::NoPen : QPen(couleur, 1));
    p->setBrush(pleine ? couleur : Qt::transparent);
    // The half-pixel inset puts a 1 px outline on whole pixels.
    p->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    CardDelegate::drawText(p, r, texte, f, pleine ? AppTheme::current().onPrimary : couleur, Qt::AlignCenter);
    // Returns where the next item may start, 8 px past the chip.
    return r.right() + 8;
}
} // namespace

TacheCardDelegate::TacheCardDelegate(const RecordTableModel<TacheNettoyage> &model, QObject *parent)
    : CardDelegate(parent)
    , _model(model)
{}

QList<StatutTache> TacheCardDelegate::statuts()
{
    // The first entry, "a_faire", is what statut() falls back to for an unknown code.
    return {
        {u"a_faire"_s, u"À faire"_s, AppTheme::waiting(), Icon::radioButtonUnchecked},
        {u"en_cours"_s, u"En cours"_s, AppTheme::info(), Icon::autorenew},
        {u"terminee"_s, u"Terminées"_s, AppTheme::positive(), Icon::checkCircle},
    };
}

StatutTache TacheCardDelegate::statut(const QString &code)
{
    const QList<StatutTache> tous = statuts();
    for (const StatutTache &s : tous)
        if (s.code == code)
            return s;
    return tous.first();
}

QColor TacheCardDelegate::borderColor(const QModelIndex &index) const
{
    // A priority task gets a red-tinted border; any other task keeps the default.
    return _model.record(index).prioritaire ? AppTheme::tint(AppTheme::negative(), 0.4)
                                            : CardDelegate::borderColor(index);
}

int TacheCardDelegate::cardHeight(const QModelIndex &index, int) const
{
    const TacheNettoyage &t = _model.record(index);
    const int h = QFontMetrics(QFont()).height();
    const bool notes = !t.notes.value_or(QString()).isEmpty();
    // One action to assign while not "terminee", plus one to finish while "en_cours". So en_cours
    // gives 2, a_faire gives 1 and terminee gives 0.
    const int actions = (t.tacheStatut != u"terminee" ? 1 : 0) + (t.tacheStatut == u"en_cours" ? 1 : 0);
    // Two actions make a stack of 2 × 34 + 6 = 74. With none the term is -6, so the 26 px icon or
    // the text decides, where the text is 2 or 3 lines of h plus 8.
    return std::max(
        {tailleStatutTache, actions * tailleActionTache + (actions - 1) * 6, h * (notes ? 3 : 2) + 8});
}

QList<CardDelegate::Button> TacheCardDelegate::buttons(const QRect &rect, const QModelIndex &index) const
{
    const TacheNettoyage &t = _model.record(index);
    QList<Button> liste;
    QRect r(rect.right() - tailleActionTache + 1, rect.top(), tailleActionTache, tailleActionTache);
    // No agent to choose from: the greyed icon says so and does nothing.
    if (t.tacheStatut != u"terminee" && !_sansAgent) {
        liste.append({actionAssigner, QString(), Qt::transparent, r});
        r.translate(0, tailleActionTache + 6);
    } else if (t.tacheStatut != u"terminee") {
        r.translate(0, tailleActionTache + 6);
    }
    if (t.tacheStatut == u"en_cours")
        liste.append({actionTerminer, QString(), Qt::transparent, r});
    return liste;
}

void TacheCardDelegate::paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const
{
    const AppTheme &theme = AppTheme::current();
    const TacheNettoyage &t = _model.record(index);
    const StatutTache s = statut(t.tacheStatut);
    const qreal dpr = p->device()->devicePixelRatioF();
    const QFont base = p->font();
    QFont gras = base;
    gras.setBold(true);
    const int h = QFontMetrics(base).height();

    p->drawPixmap(rect.left(), rect.top() + 2, Icon::pixmap(s.icone, s.couleur, tailleStatutTache, dpr));
    const int gauche = rect.left() + tailleStatutTache + 12;
    // Text stops 12 px before the action column.
    const int droite = rect.right() - tailleActionTache - 12;

    // The title: the room (or the conference room, in teal) with its type and its chip.
    QRect ligne(gauche, rect.top(), droite - gauche, h + 4);
    int x = gauche;
    const QString type = Chambre::typeLong(t.type);
    // A conference room shows a teal room icon and its bare number; a room shows "Ch. " and its
    // number in the text colour.
    if (t.isSalle) {
        const QColor teal = AppTheme::teal();
        p->drawPixmap(x, ligne.top() + (ligne.height() - 18) / 2,
                      Icon::pixmap(Icon::meetingRoom, teal, 18, dpr));
        x += 22;
        const int w = QFontMetrics(gras).horizontalAdvance(t.numero) + 2;
        drawText(p, QRect(x, ligne.top(), w, ligne.height()), t.numero, gras, teal);
        x += w + 8;
    } else {
        const QString titre = u"Ch. "_s + t.numero;
        const int w = QFontMetrics(gras).horizontalAdvance(titre) + 2;
        drawText(p, QRect(x, ligne.top(), w, ligne.height()), titre, gras, theme.text);
        x += w + 8;
    }
    const int wType = QFontMetrics(base).horizontalAdvance(type) + 2;
    // The type is clipped to the room left before droite, but x still moves on by its full width.
    drawText(p, QRect(x, ligne.top(), std::min(wType, droite - x), ligne.height()), type, base,
             theme.mutedText);
    x += wType + 8;
    // A conference room gets the outlined "SALLE CONF." chip and never the priority chip. A room
    // gets the filled "PRIORITAIRE" chip only when it is a priority.
    if (t.isSalle)
        puceTache(p, x, ligne, u"SALLE CONF."_s, AppTheme::teal(), false);
    else if (t.prioritaire)
        puceTache(p, x, ligne, u"PRIORITAIRE"_s, AppTheme::negative(), true);

    // The second line starts just under the title. Notes, when present, take a line in the tiny
    // font and push the agent line down.
    int y = ligne.bottom() + 2;
    if (const QString notes = t.notes.value_or(QString()); !notes.isEmpty()) {
        drawText(p, QRect(gauche, y, droite - gauche, h), notes, petiteTache(), theme.mutedText);
        y += h;
    }
    // The agent in charge, or the amber "Non assigné".
    p->drawPixmap(gauche, y + (h - 16) / 2, Icon::pixmap(Icon::person, theme.mutedText, 16, dpr));
    QFont agentFont = base;
    // "Non assigné" is drawn demi-bold in the waiting colour.
    if (!t.agentNom)
        agentFont.setWeight(QFont::DemiBold);
    drawText(p, QRect(gauche + 20, y, droite - gauche - 20, h), t.agentNom.value_or(u"Non assigné"_s),
             agentFont, t.agentNom ? theme.text : AppTheme::waiting());

    // The actions, one above the other at the right.
    QRect action(rect.right() - tailleActionTache + 1, rect.top(), tailleActionTache, tailleActionTache);
    // Painted at the same squares and offsets as buttons() gives, so each icon sits on its hit
    // area. With no agent, the person-off icon is shown in the muted colour.
    if (t.tacheStatut != u"terminee") {
        const QColor couleur = _sansAgent ? theme.mutedText : theme.accentText;
        p->drawPixmap(action.center().x() - 11, action.center().y() - 11,
                      Icon::pixmap(_sansAgent ? Icon::personOff : Icon::assignmentInd, couleur, 22, dpr));
        action.translate(0, tailleActionTache + 6);
    }
    if (t.tacheStatut == u"en_cours") {
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::tint(AppTheme::positive(), 0.12));
        p->drawEllipse(action);
        p->drawPixmap(action.center().x() - 11, action.center().y() - 11,
                      Icon::pixmap(Icon::checkCircle, AppTheme::positive(), 22, dpr));
    }
}

bool TacheCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                  const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return CardDelegate::helpEvent(event, view, option, index);
    // Rebuilds the card's inner rect by taking margin and padding off every side of the row, so
    // the squares below are placed as in buttons().
    const QRect carte =
        option.rect.adjusted(margin + padding, margin + padding, -margin - padding, -margin - padding);
    const TacheNettoyage &t = _model.record(index);
    QRect action(carte.right() - tailleActionTache + 1, carte.top(), tailleActionTache, tailleActionTache);
    QString aide;
    if (t.tacheStatut != u"terminee") {
        // Over the first square while not "terminee", the tip says why it does nothing when there
        // is no agent.
        if (action.contains(event->pos()))
            aide = _sansAgent ? u"Aucun agent housekeeping"_s : u"Assigner un agent"_s;
        action.translate(0, tailleActionTache + 6);
    }
    if (t.tacheStatut == u"en_cours" && action.contains(event->pos()))
        aide = u"Marquer terminée"_s;
    if (aide.isEmpty()) {
        QToolTip::hideText();
        // Hiding the tip before returning false leaves no stale tooltip once the pointer leaves an
        // action.
        return false;
    }
    QToolTip::showText(event->globalPos(), aide, view);
    return true;
}
