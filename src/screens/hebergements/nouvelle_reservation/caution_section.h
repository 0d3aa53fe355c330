// The box in which a booking form records a security deposit taken at booking time: whether one was
// taken, its amount and how it was paid. The check-out deducts it from the balance to collect.
#pragma once

#include "base/literals.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

class FilterChips;
class MoneyField;
class QCheckBox;
class QLabel;

class CautionSection : public QFrame
{
    Q_OBJECT

public:
    // What a booking records: 0 and the empty mode when no deposit was taken.
    struct Caution
    {
        double montant = 0.0;
        QString mode;
    };

    explicit CautionSection(QWidget *parent = nullptr);

    bool percue() const;
    // Switching the deposit off empties the amount; the chosen mode stays.
    void setPercue(bool percue);
    QString mode() const { return _mode; }
    void setMode(const QString &code);

    // False only while a deposit is taken and its amount is not a number (or is negative).
    bool isAcceptable() const;
    // The deposit to record (an empty amount counts as 0).
    Caution caution() const;

Q_SIGNALS:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _rafraichir();

    QWidget *_entete;
    QLabel *_icone;
    QLabel *_titre;
    QCheckBox *_switch;
    QWidget *_corps;
    MoneyField *_montant;
    FilterChips *_modes;
    QString _mode = u"especes"_s;
};
