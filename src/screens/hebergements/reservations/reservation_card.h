// One room reservation in the front desk's list: its status, number, deposit and source over the room,
// the guest, the amount, the dates and the stay's length, and the actions its status allows.
#pragma once

#include "models/reservation.h"
#include "widgets/card_delegate.h"

#include <functional>

template <typename Record> class RecordTableModel;

class ReservationCard : public CardDelegate
{

public:
    // An action of the card: "checked_in", "checked_out" (status requests) or "sejour".
    struct Action
    {
        QString id;
        QString label;
        char16_t icone;
        QColor couleur;
    };

    // avecSejour tells, per reservation, whether the screen offers to complete its stay.
    ReservationCard(const RecordTableModel<Reservation> &model,
                    std::function<bool(const Reservation &)> avecSejour, QObject *parent = nullptr);

    // "#0042": at least four digits.
    static QString numero(int id);
    // Whole 24-hour periods from arrival to departure, truncated toward zero.
    static int nuits(const Reservation &reservation);
    // The buttons a status allows, left to right.
    static QList<Action> actions(const QString &statut, bool avecSejour);
    // The icon of a booking source.
    static char16_t iconeSource(const QString &source);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override;

private:
    QList<Action> _actions(const QModelIndex &index) const;

    const RecordTableModel<Reservation> &_model;
    std::function<bool(const Reservation &)> _avecSejour;
};
