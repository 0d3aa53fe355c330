// The "Commandes" tab of the laundry: three status counters and "Nouvelle", five status filters, and
// one card per order of the filter in the screen's order. A card opens its order sheet. The tab shows
// the screen's own list (never a copy) and keeps only its filter.
#pragma once

#include "models/pressing.h"

#include <QDateTime>
#include <QWidget>

class FilterChips;
class QLabel;
class QPushButton;
class QVBoxLayout;

class CommandesPressingTab : public QWidget
{
    Q_OBJECT

public:
    explicit CommandesPressingTab(const QList<CommandePressing> &commandes, QWidget *parent = nullptr);

    // Shows the list again after the screen changed it.
    void rafraichir();

    QString filtre() const { return _filtre; }
    void setFiltre(const QString &code);
    // The cards on show, in order.
    QList<QWidget *> cartes() const;
    QPushButton *boutonNouvelle() const { return _nouvelle; }

    // "À l'instant" under an hour (a deposit in the future too), "Il y a 5h", "Il y a 2j".
    static QString age(const QDateTime &depot, const QDateTime &maintenant);

Q_SIGNALS:
    void nouvelleCommande();
    void commandeChoisie(qint64 id);

private:
    // The orders the filter lets through, in the list's order.
    QList<CommandePressing> _filtrees() const;
    QWidget *_carte(const CommandePressing &commande);

    const QList<CommandePressing> &_commandes;
    QString _filtre = QStringLiteral("actives");
    QList<QLabel *> _compteurs;
    QPushButton *_nouvelle;
    FilterChips *_filtres;
    QWidget *_liste;
    QVBoxLayout *_cartes;
    QWidget *_vide;
};
