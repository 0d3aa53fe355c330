// The restaurant's closes and postings that the session still runs or owes (SessionRuns), above the
// restaurant's tabs on every tab: a run in flight is shown without any action; one whose outcome is unknown
// offers "Vérifier" (nothing is sent); a posting owed offers "Réessayer le report", or, when the guest has
// left the room, "Remettre à la réception". A charge is never left behind silently, nor sent twice.
#pragma once

#include <QWidget>

class QVBoxLayout;
class RestaurantActions;

class ReportsChambreBar : public QWidget
{
    Q_OBJECT

public:
    explicit ReportsChambreBar(RestaurantActions &actions, QWidget *parent = nullptr);

private:
    void _actualiser();

    RestaurantActions &_actions;
    QVBoxLayout *_lignes;
};
