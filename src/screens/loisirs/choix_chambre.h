// The room of a hotel guest, for a pool entry, a game booking or a laundry order: the occupied rooms,
// fetched when the dialog opens, in a drop-down; while they come, a progress line; without any, a notice
// of the caller's that says what to do instead. A read that failed is never taken for "no room
// occupied": it says it could not read them, why, and offers "Réessayer".
#pragma once

#include "models/chambre.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class NoticeBox;
class QComboBox;
class QWidget;

class ChoixChambre : public QWidget
{
    Q_OBJECT

public:
    // Starts a read of the occupied rooms: once as the picker is made, again on "Réessayer".
    using Chargeur = std::function<QCoro::Task<QList<ChambreOccupee>>()>;

    ChoixChambre(Chargeur chambres, const QString &invite, const QString &aucune, QWidget *parent = nullptr);

    // The rooms were read (none may be occupied).
    bool charge() const { return _charge; }
    const QList<ChambreOccupee> &chambres() const { return _chambres; }
    // The room chosen, if any.
    std::optional<ChambreOccupee> chambre() const;
    void vider();

Q_SIGNALS:
    void change();

private:
    void _charger();
    void _maj();

    Chargeur _chargeur;
    QList<ChambreOccupee> _chambres;
    bool _charge = false;
    std::optional<QString> _echec;
    int _lecture = 0; // the latest read asked: only its answer fills the list
    QWidget *_chargement;
    NoticeBox *_aucune;
    NoticeBox *_echecLecture;
    QComboBox *_choix;
};
