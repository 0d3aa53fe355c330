// The charges owed to rooms whose posting on the folio is not confirmed, above the restaurant's tabs on
// every tab: each with its "Réessayer", until the folio holds it. A charge is never left behind silently.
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
