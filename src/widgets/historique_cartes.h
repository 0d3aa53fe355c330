// The records of a history as cards: each tab turns its record into a HistoriqueCarte (what the card
// says, in which colours), and one model and one delegate show them all. A card with lines unfolds to
// show them on a click (or Space), and each keeps that state while the list is shown. A long history
// (a year of orders) gives how many cards there are and how one is made instead: each is then made the
// first time it is asked for, so that only the cards on screen cost anything.
#pragma once

#include "widgets/card_delegate.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct HistoriqueCarte
{
    struct Ligne
    {
        int quantite = 0;
        QString nom;
        double montant = 0.0;
        char16_t icone = 0; // none: the line starts with its quantity
        QColor couleur;
    };

    QColor couleur; // the tile at the left, tinted, with its icon
    char16_t icone = 0;
    QString titre;      // "—" when there is nothing to call it
    QString complement; // after the title, muted ("· client")
    QString puce;       // the chip that starts the second line, in couleurPuce; none when empty
    QColor couleurPuce;
    QString detail; // the rest of the second line, muted
    double montant = 0.0;
    QString reglement; // the chip under the amount, in couleurReglement
    QColor couleurReglement;
    QList<Ligne> lignes;

    // The settlement chip: "Chambre" and the room number, trimmed, in blue for a charge to a room; the
    // payment mode's own label, in green, for a payment on the spot ("Espèces" when none was recorded).
    void setChambre(const std::optional<QString> &numero);
    void setModeReglement(const std::optional<QString> &mode);
};

class HistoriqueCartesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // nombre cards, card i made by carte(i) the first time it is asked for.
    struct Fabrique
    {
        qsizetype nombre = 0;
        std::function<HistoriqueCarte(qsizetype)> carte;
    };

    using QAbstractListModel::QAbstractListModel;

    void setCartes(QList<HistoriqueCarte> cartes);
    void setCartes(Fabrique fabrique);
    const HistoriqueCarte &carte(int row) const;
    bool deplie(int row) const { return _deplies.at(row); }
    // Unfolds or folds a card that has lines; a card without lines stays as it is.
    void basculer(const QModelIndex &index);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    Fabrique _fabrique;
    mutable std::vector<std::optional<HistoriqueCarte>> _cartes; // made so far
    QList<bool> _deplies;
};

class HistoriqueCarteDelegate : public CardDelegate
{
    Q_OBJECT

public:
    using CardDelegate::CardDelegate;

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    // Measured once for each font of the application (the text styles derive from it): a long history
    // asks for the height of every card when it is laid out.
    void mesurer() const;
    mutable QFont _police;
    mutable int _hauteurTete = 0;
    mutable int _hauteurLigne = 0;
};

// The list of a history's cards, unfolding on a click or Space.
class HistoriqueCartesView : public CardListView
{
    Q_OBJECT

public:
    explicit HistoriqueCartesView(HistoriqueCartesModel *model, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
