// The card of one inventory: open (orange, with its count's progress and the actions "Annuler", "Saisir les
// quantités" and "Clôturer"), closed (green, with its closing date, "Détail" and "PDF") or cancelled (grey,
// without actions: nothing of it reached the stock).
#pragma once

#include "models/stock.h"
#include "widgets/card_delegate.h"
#include "widgets/record_table_model.h"

class InventaireCardDelegate : public CardDelegate
{
    Q_OBJECT

public:
    static inline const QString boutonAnnuler = QStringLiteral("annuler");
    static inline const QString boutonSaisir = QStringLiteral("saisir");
    static inline const QString boutonCloturer = QStringLiteral("cloturer");
    static inline const QString boutonDetail = QStringLiteral("detail");
    static inline const QString boutonPdf = QStringLiteral("pdf");
    // Below this width an open card's three actions share the row in equal parts, with short labels.
    static constexpr int largeurActions = 420;

    explicit InventaireCardDelegate(const RecordTableModel<StockInventaire> &model,
                                    QObject *parent = nullptr);

    // The card's state chip: "En cours", "Clôturé" or "Annulé".
    static QString etat(const StockInventaire &inventaire);
    // "3/12 articles".
    static QString avancement(const StockInventaire &inventaire);
    // The ids and labels of the card's actions at a width, in order.
    static QList<std::pair<QString, QString>> actions(const StockInventaire &inventaire, int largeur);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override;
    QColor borderColor(const QModelIndex &index) const override;

private:
    const RecordTableModel<StockInventaire> &_model;
};
