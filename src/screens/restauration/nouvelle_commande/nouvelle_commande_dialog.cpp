// A new order on a free table of the floor plan.
#include "screens/restauration/nouvelle_commande/nouvelle_commande_dialog.h"

#include "widgets/app_theme.h"

#include <QBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

// A dialog for a known table: the title is the table number, a line below gives the capacity and
// zone, and confirming emits ouvrir with the waiter and the room. The signal itself carries no
// table.
NouvelleCommandeDialog::NouvelleCommandeDialog(const TableRestaurant &table, ServeursLus serveurs,
                                               ChargeurChambres chargeurChambres, QWidget *parent)
    : OrigineDialog(u"Table "_s + table.numero, u"Ouvrir && Commander"_s, std::move(serveurs),
                    std::move(chargeurChambres), parent)
{
    setObjectName(u"nouvelleCommandeDialog"_s);
    // Capacity 4 on the bar reads "4 personnes · Bar".
    auto *detail = new QLabel(u"%1 personnes · %2"_s.arg(table.capacite).arg(motZone(table.zone)), this);
    detail->setObjectName(u"detailTable"_s);
    AppTheme::setTextStyle(detail, AppTheme::TextStyle::BodyMedium);
    haut()->addWidget(detail);
    connect(this, &OrigineDialog::confirme, this, [this] { Q_EMIT ouvrir(nomServeur(), chambre()); });
}

QString NouvelleCommandeDialog::motZone(const QString &zone)
{
    if (zone == u"terrasse")
        return u"Terrasse"_s;
    if (zone == u"bar")
        return u"Bar"_s;
    return u"Salle"_s;
}
