// The "Séjour" tab of the room check-out: the stay's dates and travel details, for a last correction
// saved with the check-out.
#pragma once

#include "base/literals.h"
#include "models/reservation.h"
#include "models/sejour.h"

#include <QDate>
#include <QWidget>

#include <optional>

class SectionVoyage;
class DateField;

class CheckoutSejourTab : public QWidget
{
    Q_OBJECT

public:
    // sejour: the stay recorded for the reservation, when there is one; the dates fall back on the
    // reservation's.
    CheckoutSejourTab(const Reservation &reservation, const std::optional<Sejour> &sejour,
                      QWidget *parent = nullptr);

    // Stores a picked date in its field (entree: the entry date, else the exit date).
    void choisirDate(bool entree, const QDate &date);
    // The stay as edited, with the reservation's keys; its id is the run's to set.
    Sejour sejourSaisi(const Reservation &reservation) const;

private:
    // "yyyy-MM-dd", or empty for none.
    static QString _toIso(const std::optional<QDate> &date);

    QString _contactPermanent;
    std::optional<QDate> _dateEntree;
    std::optional<QDate> _dateSortie;
    DateField *_dateEntreeCtrl;
    DateField *_dateSortieCtrl;
    SectionVoyage *_voyage;
};
