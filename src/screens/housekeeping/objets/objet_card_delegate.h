// A lost-and-found item as a card: its status's icon, the description, where and when it was found, the
// client it belongs to, and its status, with the menu of an item still waiting for its owner.
#pragma once

#include "models/housekeeping.h"
#include "widgets/card_delegate.h"

template <typename Record> class RecordTableModel;

struct StatutObjet
{
    QString code;
    QString carte;  // on the card
    QString filtre; // on its filter chip
    QColor couleur;
    char16_t icone;
};

class ObjetCardDelegate : public CardDelegate
{
    Q_OBJECT

public:
    static inline const QString actionMenu = QStringLiteral("menu");

    explicit ObjetCardDelegate(const RecordTableModel<ObjetTrouve> &model, QObject *parent = nullptr);

    // "en_attente", "rendu", "stocke".
    static QList<StatutObjet> statuts();
    // Any other status looks like "en_attente" (and offers no menu).
    static StatutObjet statut(const QString &code);
    // "Client : " + name (+ " · " + contact); empty without a client name.
    static QString ligneClient(const ObjetTrouve &objet);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override;

private:
    const RecordTableModel<ObjetTrouve> &_model;
};
