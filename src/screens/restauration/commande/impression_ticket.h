// The two tickets of an order sheet, the kitchen ticket "Bon de commande" after a send and the full bill
// "Addition complète": each printed on the workstation's thermal printer or previewed, after the user
// chose which in a small dialog.
#pragma once

#include "models/restaurant.h"

#include <QObject>
#include <QPointer>

class RestaurantStore;
class QWidget;

class ImpressionTicket : public QObject
{
    Q_OBJECT

public:
    // Reads the workstation's ticket settings now: enabling printing later takes effect at the next
    // opening of the sheet.
    ImpressionTicket(const RestaurantStore &store, int commandeId, QWidget *feuille);

    bool printerActif() const { return _printerActif; }
    bool enCours() const { return _enCours; }

    // "Imprimer" or "Aperçu" for the ticket of these lines (already merged), under its title. avecTva
    // prints the bill's tax detail; mentionTvaRni the kitchen ticket's plain total with the tax mention.
    void proposer(const QList<CommandeLigne> &lignes, const QString &titre, bool avecTva, bool mentionTvaRni);

Q_SIGNALS:
    void enCoursChange(bool enCours);

private:
    void _executer(QList<CommandeLigne> lignes, bool avecTva, bool mentionTvaRni);
    void _apercu(QList<CommandeLigne> lignes, bool avecTva, bool mentionTvaRni);

    const RestaurantStore &_store;
    int _commandeId;
    QPointer<QWidget> _feuille;
    bool _printerActif;
    bool _enCours = false;
};
