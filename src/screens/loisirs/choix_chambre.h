// The room of a hotel guest, for a pool entry or a game booking: the occupied rooms, fetched when the
// dialog opens, in a drop-down; while they come, a progress line; without any, a notice of the
// caller's that says what to do instead.
#pragma once

#include "models/chambre.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class NoticeBox;
class QComboBox;
class QWidget;

class ChoixChambre : public QWidget
{
    Q_OBJECT

public:
    ChoixChambre(QCoro::Task<QList<ChambreOccupee>> chambres, const QString &invite, const QString &aucune,
                 QWidget *parent = nullptr);

    bool charge() const { return _charge; }
    // The room chosen, if any.
    std::optional<ChambreOccupee> chambre() const;
    void vider();

Q_SIGNALS:
    void change();

private:
    void _maj();

    QList<ChambreOccupee> _chambres;
    bool _charge = false;
    QWidget *_chargement;
    NoticeBox *_aucune;
    QComboBox *_choix;
};
