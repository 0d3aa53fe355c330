// The card of one stock product: its stock in a box coloured by its state, its name, category and
// reference, its average purchase price, the alert level when it runs short, and the menu of its actions.
#pragma once

#include "models/stock.h"
#include "widgets/card_delegate.h"
#include "widgets/record_table_model.h"

class ProduitCardDelegate : public CardDelegate
{
    Q_OBJECT

public:
    // The id of the card's one button: the menu of the product's actions.
    static inline const QString boutonMenu = QStringLiteral("menu");

    explicit ProduitCardDelegate(const RecordTableModel<StockProduit> &model, QObject *parent = nullptr);

    // Red when the product is in alert, green otherwise.
    static QColor couleurEtat(const StockProduit &produit);
    // The small lines under the name: the average purchase price when known, the alert level when short.
    static QStringList lignesDetail(const StockProduit &produit);
    // The tag's text: the category, then the reference when there is one.
    static QString referenceTexte(const StockProduit &produit);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override;
    QColor borderColor(const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

Q_SIGNALS:
    // A click on the card anywhere but on its menu.
    void carteCliquee(const QModelIndex &index);

private:
    const RecordTableModel<StockProduit> &_model;
};
