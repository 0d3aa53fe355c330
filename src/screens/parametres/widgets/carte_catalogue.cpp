// What the catalogue tabs share.
#include "screens/parametres/widgets/carte_catalogue.h"

#include "widgets/async.h"
#include "widgets/confirmation.h"
#include "widgets/material_icons.h"
#include "widgets/record_table_model.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

// A linear scan in table order with an exact, case-sensitive comparison, so a duplicated code
// answers with its earlier entry, and a code absent from statutsSalle falls back to "disponible".
const CarteCatalogue::Statut &CarteCatalogue::statut(std::span<const Statut> table, QStringView code)
{
    for (const Statut &s : table)
        if (s.code == code)
            return s;
    return table.front();
}

QList<CardDelegate::Button> CarteCatalogue::boutons(const QRect &rect)
{
    // The buttons' column is largeurBoutons wide and ends on rect.right(). The +1 is needed
    // because QRect::right() is left + width - 1: for a rect from 0 that is 500 wide, right is
    // 499, x is 408, and the buttons cover 408..499.
    const int x = rect.right() - largeurBoutons + 1;
    const int h = 24;
    // The two 24-high buttons with 4 between them make a 52-pixel block around the card's middle:
    // the first spans center-26 to center-3, and the second spans center+2 to center+25.
    const int y = rect.center().y() - h - 2;
    // The ids are what ListeCatalogue::setDelegue dispatches on; there, any id other than
    // "modifier" is taken as a delete.
    return {{u"modifier"_s, u"Modifier"_s, AppTheme::editAction(), QRect(x, y, largeurBoutons, h)},
            {u"supprimer"_s, u"Supprimer"_s, AppTheme::negative(), QRect(x, y + h + 4, largeurBoutons, h)}};
}

QRect CarteCatalogue::contenu(const QRect &rect)
{
    // Leaves 10 pixels between the content and the buttons: a card 500 wide keeps 398 for its
    // content.
    return rect.adjusted(0, 0, -largeurBoutons - 10, 0);
}

CarteCatalogue::Polices CarteCatalogue::polices(const QFont &base)
{
    // Both fonts start as copies of base, so family and style are kept; only the weight of one and
    // the size of the other change.
    Polices p{base, base};
    p.gras.setBold(true);
    // 90% of the base size: a 10 pt view font gives a 9 pt small font.
    p.petit.setPointSizeF(base.pointSizeF() * 0.9);
    return p;
}

void CarteCatalogue::rectangle(QPainter *p, const QRect &rect, const QColor &fond, qreal rayon)
{
    // save and restore keep the antialiasing, pen and brush from leaking into the caller's later
    // painting.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(fond);
    p->drawRoundedRect(rect, rayon, rayon);
    p->restore();
}

int CarteCatalogue::etiquettePleine(QPainter *p, QPoint topLeft, const QString &text, const QColor &couleur,
                                    const QFont &police, int largeurMax)
{
    // The badge is the text's advance plus 10 pixels per side, capped at largeurMax. The text gets
    // the badge minus 8 pixels on each side: a 60-pixel text gives an 80-wide badge and a 64-wide
    // text area.
    const int w = std::min(QFontMetrics(police).horizontalAdvance(text) + 20, largeurMax);
    rectangle(p, QRect(topLeft, QSize(w, 22)), couleur, 6);
    CardDelegate::drawText(p, QRect(topLeft + QPoint(8, 0), QSize(w - 16, 22)), text, police, Qt::white);
    // The width lets the caller place its next element to the right of the badge.
    return w;
}

QVBoxLayout *CarteCatalogue::colonneCentree(QWidget *tab)
{
    // A stretch of 1 on each side of a widget weighted 100 keeps the column centred, and the
    // 600-pixel maximum hands any extra width to the two stretches equally.
    auto *hote = new QHBoxLayout(tab);
    auto *contenu = new QWidget(tab);
    contenu->setMaximumWidth(600);
    hote->addStretch(1);
    hote->addWidget(contenu, 100);
    hote->addStretch(1);
    // The column's layout belongs to contenu, so callers reach that widget through
    // colonne->parentWidget(), as SallesConferenceTab does.
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 8, 0, 8);
    return colonne;
}

QLineEdit *CarteCatalogue::recherche(const QString &indication, const QString &nomAccessible, QWidget *parent)
{
    auto *champ = new QLineEdit(parent);
    champ->setObjectName(u"recherche"_s);
    champ->setPlaceholderText(indication);
    champ->setAccessibleName(nomAccessible);
    champ->setClearButtonEnabled(true);
    // addAction returns the new QAction, and its text names the leading search icon.
    champ
        ->addAction(MaterialIcons::icon(MaterialIcons::search, AppTheme::current().mutedText),
                    QLineEdit::LeadingPosition)
        ->setText(u"Rechercher"_s);
    return champ;
}

QPushButton *CarteCatalogue::bouton(char16_t icone, const QString &texte, const QString &nom,
                                    const QString &nomAccessible, const QColor &accent, QWidget *parent)
{
    // The icon is always white, to stand on the filled, accent-coloured button.
    auto *b = new QPushButton(MaterialIcons::icon(icone, Qt::white), texte, parent);
    b->setObjectName(nom);
    b->setAccessibleName(nomAccessible);
    AppTheme::setButtonKind(b, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(b, accent);
    return b;
}

void CarteCatalogue::supprimer(QWidget *tab, const QString &titre, const QString &texte,
                               std::function<QCoro::Task<bool>()> supprimer)
{
    // The task is built only after the user confirms, so no request starts on a cancel.
    if (!Confirmation::demander(tab, titre, texte))
        return;
    // The coroutine is started here, and its bool result reaches the callback, which is tied to
    // tab through Async::when.
    Async::when(tab, supprimer(), [tab](bool supprime) {
        // A refusal (a record still in use, say) would otherwise look like a click that did nothing.
        if (!supprime)
            MessageBar::show(tab, u"Échec de la suppression"_s, MessageBar::Failure);
    });
}

ListeCatalogue::ListeCatalogue(const QString &nom, const QString &vide, QWidget *parent)
    : QStackedWidget(parent)
    , _vue(new CardListView(this))
    , _vide(new QLabel(vide, this))
{
    _vue->setObjectName(nom);
    // With autofill off, the view's viewport lets the widget behind it show between the cards.
    _vue->viewport()->setAutoFillBackground(false);
    // The empty-state label's name is derived from nom: "listeSalles" gives "listeSallesVide".
    _vide->setObjectName(nom + u"Vide"_s);
    _vide->setAlignment(Qt::AlignCenter);
    _vide->setWordWrap(true);
    AppTheme::setTextStyle(_vide, AppTheme::TextStyle::EmptyState);
    // _vue is added first, so it is the current page until montrer(false) switches to the text.
    addWidget(_vue);
    addWidget(_vide);
}

void ListeCatalogue::montrer(bool cartes)
{
    // The cast gives both branches of the conditional one type, since CardListView and QLabel
    // differ.
    setCurrentWidget(cartes ? static_cast<QWidget *>(_vue) : _vide);
}

void ListeCatalogue::setDelegue(CardDelegate *delegue, std::function<void(int)> modifier,
                                std::function<void(int)> supprimer)
{
    // Parenting the delegate to the view makes it die with the view, so callers may create it with
    // a null parent.
    delegue->setParent(_vue);
    _vue->setItemDelegate(delegue);
    // The two callbacks are moved into the lambda. With this as the context object, the connection
    // ends when the list is destroyed.
    connect(delegue, &CardDelegate::buttonClicked, this,
            [modifier = std::move(modifier), supprimer = std::move(supprimer)](const QModelIndex &index,
                                                                               const QString &id) {
                // index comes from the view's model, which can be a filtering proxy, so
                // index.row() would be the proxy's row. The row is read through RowRole instead.
                const int row = index.data(RecordTableModelBase::RowRole).toInt();
                // Only "modifier" opens the edit; every other id goes to the delete callback.
                if (id == u"modifier"_s)
                    modifier(row);
                else
                    supprimer(row);
            });
}
