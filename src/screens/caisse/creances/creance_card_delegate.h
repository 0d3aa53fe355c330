// The card of one receivable: its department and status, the client, what it amounts to and what is
// left, and "Régler" for a user who may settle it.
#pragma once

#include "models/creance.h"
#include "widgets/card_delegate.h"
#include "widgets/record_table_model.h"

class CreanceCardDelegate : public CardDelegate
{
    Q_OBJECT

public:
    CreanceCardDelegate(const RecordTableModel<Creance> &model, bool peutRegler, QObject *parent = nullptr);

    // The colour of a status: red pending, orange partial, green settled, the muted text otherwise.
    static QColor couleurStatut(const QString &statut);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override;
    QColor borderColor(const QModelIndex &index) const override;

    // The amounts' lines at the right, each in its colour: the total, then what is left and what was
    // settled while the receivable is open.
    static QList<std::pair<QString, QColor>> lignesMontants(const Creance &creance);
    // The client's lines at the left: the name, then the identity and who authorised the credit.
    static QStringList lignesClient(const Creance &creance);

private:
    bool _reglable(const Creance &creance) const;

    const RecordTableModel<Creance> &_model;
    bool _peutRegler;
};
