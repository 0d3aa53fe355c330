// A cleaning task row as a card: its status, the room or conference room with its priority, its notes and
// its agent, and the actions the row allows (assign an agent; finish a task under way).
#pragma once

#include "models/housekeeping.h"
#include "widgets/card_delegate.h"

#include <QColor>

template <typename Record> class RecordTableModel;

struct StatutTache
{
    QString code;
    QString label; // of the counter and of the filter
    QColor couleur;
    char16_t icone;
};

class TacheCardDelegate : public CardDelegate
{
    Q_OBJECT

public:
    static inline const QString actionAssigner = QStringLiteral("assigner");
    static inline const QString actionTerminer = QStringLiteral("terminer");

    TacheCardDelegate(const RecordTableModel<TacheNettoyage> &model, QObject *parent = nullptr);

    // The three statuses counted and filtered: "a_faire", "en_cours", "terminee".
    static QList<StatutTache> statuts();
    // Any other status looks like "a_faire".
    static StatutTache statut(const QString &code);

    void setSansAgent(bool sansAgent) { _sansAgent = sansAgent; }

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override;
    QColor borderColor(const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    const RecordTableModel<TacheNettoyage> &_model;
    bool _sansAgent = false;
};
