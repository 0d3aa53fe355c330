// The "Tarifs" tab of the laundry, read only: the price list grouped by category with the four prices of
// each article, one per service, then the indicative delays of the services. The list is kept in the
// settings' laundry catalogue.
#pragma once

#include "models/pressing.h"

#include <QWidget>

class QLabel;

class TarifsTab : public QWidget
{
    Q_OBJECT

public:
    explicit TarifsTab(const QList<TarifPressing> &tarifs, QWidget *parent = nullptr);

    // The price columns' titles on show: short ones below 420 pixels of width.
    QStringList titresColonnes() const;
    // The category heads, in order.
    QStringList groupes() const { return _groupes; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QLabel *> _titres;
    QStringList _groupes;
};
