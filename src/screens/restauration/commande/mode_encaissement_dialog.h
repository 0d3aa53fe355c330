// How a bill is settled on the spot: its amount, the hotel's tax recap, and one tile per payment mode.
#pragma once

#include "documents/addition_restaurant.h"

#include <QDialog>

class ModeEncaissementDialog : public QDialog
{
    Q_OBJECT

public:
    // The amount shown is the one the payment button shows: the bill's total to pay.
    ModeEncaissementDialog(const AdditionRestaurant &addition, const std::optional<ConfigHotel> &config,
                           QWidget *parent = nullptr);

Q_SIGNALS:
    // "especes", "mobile_money" or "carte".
    void modeChoisi(const QString &mode);
};
