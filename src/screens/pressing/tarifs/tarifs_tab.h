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

    // The price columns' titles on show: short ones while the table is less than 420 pixels wide.
    QStringList titresColonnes() const;
    // The category heads, in order.
    QStringList groupes() const { return _groupes; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *_tableau = nullptr;
    QList<QLabel *> _titres;
    QStringList _groupes;
};
