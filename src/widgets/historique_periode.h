// The period of a history tab (a range of days chosen by a shortcut or by its two dates) and the navy bar
// that chooses it: one chip per shortcut, highlighted while the range is that shortcut's, then the two
// date chips. The bar holds no range of its own: the tab hands it the period and acts on its signals.
//
//     auto *barre = new HistoriquePeriodeBar(HistoriquePeriodeBar::raccourcisStandard());
//     connect(barre, &HistoriquePeriodeBar::raccourciChoisi, this, &MonOnglet::appliquerRaccourci);
//     barre->setPeriode(_periode, Clock::now().date());
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

class DateChip;
class QToolButton;

// A range of whole days, both ends included; the server is asked for the days only.
struct HistoriquePeriode
{
    QDate debut;
    QDate fin;

    // The last 7 days: today and the six days before.
    static HistoriquePeriode initiale(QDate aujourdhui);
    // today minus jours to today.
    void appliquerRaccourci(int jours, QDate aujourdhui);
    // A picked bound drags the other along rather than leaving the range reversed.
    void choisirDebut(QDate date);
    void choisirFin(QDate date);
    int joursSelectionnes() const { return int(debut.daysTo(fin)); }
    // The shortcut of jours describes the range only when it ends today.
    bool raccourciActif(int jours, QDate aujourdhui) const
    {
        return joursSelectionnes() == jours && fin == aujourdhui;
    }

    bool operator==(const HistoriquePeriode &) const = default;
};

class HistoriquePeriodeBar : public QWidget
{
    Q_OBJECT

public:
    struct Raccourci
    {
        int jours;
        QString label;
    };
    // "Auj.", "7 j" and "30 j".
    static QList<Raccourci> raccourcisStandard();
    // The earliest day a history goes back to.
    static QDate premierJour() { return QDate(2020, 1, 1); }

    explicit HistoriquePeriodeBar(QList<Raccourci> raccourcis, QWidget *parent = nullptr);

    void setPeriode(const HistoriquePeriode &periode, QDate aujourdhui);
    // The shortcut chips, in order, and the two date chips, for tests and readers.
    QToolButton *raccourci(int position) const { return _boutons.value(position); }
    DateChip *chipDebut() const { return _debut; }
    DateChip *chipFin() const { return _fin; }

Q_SIGNALS:
    void raccourciChoisi(int jours);
    void debutChoisi(QDate date);
    void finChoisi(QDate date);

private:
    void _peindreRaccourcis();

    QList<Raccourci> _raccourcis;
    QList<QToolButton *> _boutons;
    DateChip *_debut;
    DateChip *_fin;
    HistoriquePeriode _periode;
    QDate _aujourdhui;
};
