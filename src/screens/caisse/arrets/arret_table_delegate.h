// The wide table of a department's closings: each cell painted on up to three lines (the date over the
// time, the period's bounds, a mode's system, counted and gap amounts), and its two-line header in the
// department's colour.
#pragma once

#include "models/caisse.h"
#include "widgets/record_table_model.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

class ArretTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Colonne
    {
        DateArret,
        Periode,
        Tx,
        Especes,
        Mobile,
        Carte,
        TotalSys,
        Agent,
    };

    static constexpr int hauteurLigne = 64;

    ArretTableDelegate(const RecordTableModel<ArretHistorique> &model, QColor couleur,
                       QObject *parent = nullptr);

    // The column table of the model: titles and fixed widths, and the texts a screen reader says.
    static QList<RecordTableModel<ArretHistorique>::Column> colonnes();
    static int largeur(int colonne);
    // The lines of a cell and the colour of each, as painted.
    QList<std::pair<QString, QColor>> lignes(const ArretHistorique &arret, int colonne) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const RecordTableModel<ArretHistorique> &_model;
    QColor _couleur;
};

// The titles in the department's colour on a light tint of it, and under the three mode columns a second
// line naming their three figures.
class ArretTableHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit ArretTableHeader(QColor couleur, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QColor _couleur;
};
