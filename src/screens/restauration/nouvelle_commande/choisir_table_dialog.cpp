// A new order on a table chosen among the free ones.
#include "screens/restauration/nouvelle_commande/choisir_table_dialog.h"

#include "screens/restauration/nouvelle_commande/nouvelle_commande_dialog.h"
#include "widgets/app_theme.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;

// Adds a table combo box above the shared waiter and origin sections. Its entries follow
// tablesLibres in order, so the combo's index is an index into _tables. On confirmation it emits
// ouvrir with the chosen table, the waiter and the room, if any.
ChoisirTableDialog::ChoisirTableDialog(const QList<TableRestaurant> &tablesLibres, ServeursLus serveurs,
                                       ChargeurChambres chargeurChambres, QWidget *parent)
    : OrigineDialog(u"Nouvelle commande"_s, u"Ouvrir"_s, std::move(serveurs), std::move(chargeurChambres),
                    parent)
    , _tables(tablesLibres)
    , _table(new QComboBox(this))
{
    setObjectName(u"choisirTableDialog"_s);
    _table->setObjectName(u"table"_s);
    _table->setAccessibleName(u"Table"_s);
    // Table "12" on the terrace seating 4 reads "12 — Terrasse (4 pers.)".
    for (const TableRestaurant &t : tablesLibres)
        _table->addItem(
            u"%1 — %2 (%3 pers.)"_s.arg(t.numero, NouvelleCommandeDialog::motZone(t.zone)).arg(t.capacite));
    auto *libelle = new QLabel(u"Table"_s, this);
    libelle->setBuddy(_table);
    AppTheme::setTextStyle(libelle, AppTheme::TextStyle::FieldLabel);
    haut()->setSpacing(4);
    haut()->addWidget(libelle);
    haut()->addWidget(_table);
    // confirme is emitted only once peutValider holds, so a waiter is always named.
    connect(this, &OrigineDialog::confirme, this,
            [this] { Q_EMIT ouvrir(table(), nomServeur(), chambre()); });
}

const TableRestaurant &ChoisirTableDialog::table() const
{
    // max maps a combo with no current entry (−1) to the first table, which relies on the list
    // never being empty.
    return _tables.at(std::max(0, _table->currentIndex()));
}
