// A room or a conference room as a card of the status grid: a band along its top edge, its status's
// icon, its name, a line or two under it, the status in a chip at its foot, and perhaps a badge in its
// corner.
// Each grid says what its cards show; the painting is shared.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

struct TuileStatut
{
    QColor bande;   // the band along the top edge
    QColor couleur; // the status's: icon, border, shadow and chip
    char16_t icone;
    QString titre; // bold
    QString ligne;
    QString detail = {}; // a second line, after its icon; empty for none
    char16_t detailIcone = 0;
    QString puce;       // the status, in its chip
    QString badge = {}; // in white on red at the top right corner, empty for none
};

class TuileStatutDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using Description = std::function<TuileStatut(const QModelIndex &index)>;

    explicit TuileStatutDelegate(Description decrire, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Description _decrire;
};
