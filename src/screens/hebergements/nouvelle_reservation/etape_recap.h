// Step 4 of the booking wizard: the stay, the room and the guest as they will be sent, the estimated
// amount, and the deposit taken now, if any.
#pragma once

#include "models/chambre.h"
#include "models/reservation.h"

#include <QWidget>

class CautionSection;
class QLabel;

class EtapeRecap : public QWidget
{
    Q_OBJECT

public:
    explicit EtapeRecap(QWidget *parent = nullptr);

    // Shows the booking as it stands, with its room.
    void afficher(const NouvelleReservation &reservation, const Chambre &chambre);
    // A deposit that is not a number is refused rather than sent as 0.
    bool acceptable() const;
    // Writes the deposit into the booking.
    void appliquer(NouvelleReservation &reservation) const;

Q_SIGNALS:
    void change();

private:
    QWidget *_sejour;
    QWidget *_chambre;
    QWidget *_client;
    QLabel *_montant;
    CautionSection *_caution;
};
