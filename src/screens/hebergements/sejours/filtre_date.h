// The entry-date filter of the stays list: presets of the last 7, 30 and 90 days, "Tout", and a start and
// an end date, both inclusive.
#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

class DateChip;
class QBoxLayout;
class QPushButton;

class FiltreDate : public QWidget
{
    Q_OBJECT

public:
    explicit FiltreDate(QWidget *parent = nullptr);

    std::optional<QDate> debut() const { return _debut; }
    std::optional<QDate> fin() const { return _fin; }
    void setDates(std::optional<QDate> debut, std::optional<QDate> fin);

    // The preset of n days: from today minus n - 1 days to today.
    void choisirPreset(int jours);
    // A picked start after the end moves the end to it; a picked end before the start moves the start.
    void choisirDebut(const QDate &date);
    void choisirFin(const QDate &date);
    // The preset shown as chosen (7, 30 or 90), 0 for "Tout", nothing for a range of the user's own.
    std::optional<int> presetActif() const;

Q_SIGNALS:
    void changed(std::optional<QDate> debut, std::optional<QDate> fin);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _rafraichir();

    std::optional<QDate> _debut;
    std::optional<QDate> _fin;
    QList<std::pair<int, QPushButton *>> _presets;
    QPushButton *_tout;
    DateChip *_chipDebut;
    DateChip *_chipFin;
    QWidget *_dates;
    QBoxLayout *_ligne1;
    QBoxLayout *_ligne2;
};
