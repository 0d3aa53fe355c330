// The room a closed bill is charged to: one of the occupied rooms, the order's own room chosen first
// when its guest is still there. No amount is shown: the charge is the screen's to compute.
#pragma once

#include "models/chambre.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QStackedWidget;

class TransfertChambreDialog : public QDialog
{
    Q_OBJECT

public:
    using ChargeurChambres = std::function<QCoro::Task<QList<ChambreOccupee>>()>;

    // The rooms are loaded once, as the dialog opens.
    TransfertChambreDialog(std::optional<QString> chambreActuelle, ChargeurChambres chargeur,
                           QWidget *parent = nullptr);

    bool chargement() const { return _chargement; }

Q_SIGNALS:
    void transferer(const ChambreOccupee &chambre);

private:
    void _chambresChargees(QList<ChambreOccupee> chambres);
    void _actualiser();

    std::optional<QString> _chambreActuelle;
    QList<ChambreOccupee> _chambres;
    bool _chargement = true;
    QStackedWidget *_etat;
    QComboBox *_liste;
    QPushButton *_transferer;
};
