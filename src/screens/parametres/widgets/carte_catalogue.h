// What the catalogue tabs share: a centred column, the search field and the buttons of their bar, the
// cards' edit and delete buttons, the list that shows the cards or says it is empty, the statuses of
// rooms and conference rooms, and the delete flow.
#pragma once

#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/record_table_model.h"

#include <QCoro/QCoroTask>
#include <QStackedWidget>

#include <array>
#include <functional>
#include <span>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace CarteCatalogue {

struct Statut
{
    QStringView code;
    QStringView label;
};
// The first entry is what any status outside the table is shown as. Rooms: the three a user can choose,
// then the one the front desk sets.
constexpr std::array<Statut, 4> statutsChambre{{
    {u"libre", u"Opérationnelle"},
    {u"hors_service", u"Hors service"},
    {u"en_renovation", u"En rénovation"},
    {u"occupee", u"Occupée"},
}};
constexpr std::array<Statut, 4> statutsSalle{{
    {u"disponible", u"Disponible"},
    {u"occupee", u"Occupée"},
    {u"en_nettoyage", u"En nettoyage"},
    {u"hors_service", u"Hors service"},
}};
// The entry of code in table, else its first.
const Statut &statut(std::span<const Statut> table, QStringView code);
inline QColor couleur(std::span<const Statut> table, QStringView code)
{
    return AppTheme::statusColor(statut(table, code).code);
}

constexpr int largeurBoutons = 92;

// "modifier" above "supprimer", at the right of rect.
QList<CardDelegate::Button> boutons(const QRect &rect);
// The space left for the card's content, left of the buttons.
QRect contenu(const QRect &rect);

// The card's bold text and its small text, from the view's font.
struct Polices
{
    QFont gras;
    QFont petit;
};
Polices polices(const QFont &base);
// A rounded rectangle filled with fond.
void rectangle(QPainter *p, const QRect &rect, const QColor &fond, qreal rayon);
// text in white on a badge of couleur at topLeft, at most largeurMax wide; returns the badge's width.
int etiquettePleine(QPainter *p, QPoint topLeft, const QString &text, const QColor &couleur,
                    const QFont &police, int largeurMax);

// The records that a proxy over model keeps, in its order.
template <typename R> QList<R> visibles(const RecordTableModel<R> &model, const QSortFilterProxyModel &proxy)
{
    QList<R> records;
    for (int row = 0; row < proxy.rowCount(); ++row)
        records.append(model.record(proxy.index(row, 0)));
    return records;
}

// The tab's content: a column at most 600 pixels wide, centred.
QVBoxLayout *colonneCentree(QWidget *tab);
QLineEdit *recherche(const QString &indication, const QString &nomAccessible, QWidget *parent);
QPushButton *bouton(char16_t icone, const QString &texte, const QString &nom, const QString &nomAccessible,
                    const QColor &accent, QWidget *parent);

// Asks before deleting; then runs supprimer, and says so in red when the server refused.
void supprimer(QWidget *tab, const QString &titre, const QString &texte,
               std::function<QCoro::Task<bool>()> supprimer);

} // namespace CarteCatalogue

// The cards, or a text when there are none to show.
class ListeCatalogue : public QStackedWidget
{
    Q_OBJECT

public:
    ListeCatalogue(const QString &nom, const QString &vide, QWidget *parent = nullptr);

    CardListView *vue() const { return _vue; }
    QLabel *texteVide() const { return _vide; }
    void montrer(bool cartes);
    // The delegate that paints the cards; its buttons call modifier or supprimer with the record's row
    // in the source model.
    void setDelegue(CardDelegate *delegue, std::function<void(int)> modifier,
                    std::function<void(int)> supprimer);

private:
    CardListView *_vue;
    QLabel *_vide;
};
