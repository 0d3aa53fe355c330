// One stay of the police register as a card: the tick box, the guest's initial and name, the room and
// dates, the purpose and nationality, and the menu of actions for the roles that may act.
#pragma once

#include "models/sejour.h"
#include "widgets/card_delegate.h"

#include <QSet>

#include <optional>

template <typename Record> class RecordTableModel;

class SejourCardDelegate : public CardDelegate
{
public:
    // selection: the ids of the stays ticked, read at each paint.
    SejourCardDelegate(const RecordTableModel<Sejour> &model, const QSet<int> &selection, bool peutAgir,
                       QObject *parent);

    // A stored date as the card shows it: "–" for none, "dd/MM/yyyy" when it reads, else as stored.
    static QString date(const std::optional<QString> &texte);

    int cardHeight(const QModelIndex &, int) const override { return 70; }
    QColor borderColor(const QModelIndex &index) const override;
    QColor fillColor(const QModelIndex &index) const override;
    void paintCard(QPainter *p, const QRect &r, const QModelIndex &index) const override;
    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override;

private:
    static QRect caseACocher(const QRect &r) { return QRect(r.left(), r.center().y() - 10, 20, 20); }
    static QRect menu(const QRect &r) { return QRect(r.right() - 24, r.center().y() - 12, 24, 24); }
    bool selectionne(const QModelIndex &index) const;

    const RecordTableModel<Sejour> &_model;
    const QSet<int> &_selection;
    bool _peutAgir;
};
