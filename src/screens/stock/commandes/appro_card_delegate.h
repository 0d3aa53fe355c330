// The card of one purchase order: its supplier and status, its date, number of lines and total; opened, its
// lines with their amounts and its actions, "Imprimer BC" and, until it is fully received, "Réceptionner".
#pragma once

#include "models/stock.h"
#include "widgets/card_delegate.h"
#include "widgets/record_table_model.h"

#include <functional>

class ApproCardDelegate : public CardDelegate
{
    Q_OBJECT

public:
    static inline const QString boutonImprimer = QStringLiteral("imprimer");
    static inline const QString boutonReceptionner = QStringLiteral("receptionner");

    // ouverte tells whether the card of an order (by id) shows its lines.
    ApproCardDelegate(const RecordTableModel<StockAppro> &model, std::function<bool(int id)> ouverte,
                      QObject *parent = nullptr);

    // "Reçu", "Partiel", else "Commandé".
    static QString statutLabel(const QString &statut);
    // The line under the supplier: date, number of lines, total.
    static QString sousTitre(const StockAppro &appro);
    // "Sans fournisseur" when the order has none.
    static QString titre(const StockAppro &appro);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

Q_SIGNALS:
    // A click on the card anywhere but on its buttons: it opens or closes.
    void carteCliquee(const QModelIndex &index);

private:
    void _peindreLignes(QPainter *painter, const QRect &rect, const StockAppro &appro, int y) const;

    const RecordTableModel<StockAppro> &_model;
    std::function<bool(int)> _ouverte;
};
