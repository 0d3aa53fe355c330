// The period of the statistics: three presets ending today ("7 j", "30 j", "3 mois") and the first and
// last days as two chips that open a calendar. It stays usable while the screen loads.
#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

class FilterChip;
class QEnterEvent;
class QToolButton;

class PeriodeSelector : public QWidget
{
    Q_OBJECT

public:
    explicit PeriodeSelector(QWidget *parent = nullptr);

    // Shows the period (the presets highlighted against today's date).
    void setPeriode(QDate debut, QDate fin);
    QDate debut() const { return _debut; }
    QDate fin() const { return _fin; }

    FilterChip *preset(int jours) const;
    QToolButton *chipDebut() const { return _chipDebut; }
    QToolButton *chipFin() const { return _chipFin; }

    // What a date picked on the calendar does: the start after the end, or the end before the start,
    // gives the one-day period of that date.
    void choisirDebut(QDate date);
    void choisirFin(QDate date);

    static inline const QList<int> presets{7, 30, 90};

Q_SIGNALS:
    // The user chose a period (even the one shown, from its preset).
    void periodeChoisie(QDate debut, QDate fin);

protected:
    // A screen left open past midnight: the highlight follows the date when the user comes back to it
    // (the window activated again, the pointer over the presets).
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    void _pickDate(bool debut);
    void _afficher();

    QDate _debut;
    QDate _fin;
    QList<FilterChip *> _presets;
    QToolButton *_chipDebut;
    QToolButton *_chipFin;
};
