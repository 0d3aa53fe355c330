// A new order without a table.
#include "screens/restauration/nouvelle_commande/nouvelle_commande_sans_table_dialog.h"

#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// A dialog for an order with no table: a free-text label field sits in the middle area, between
// the waiter and the origin sections. Confirming emits ouvrir with the waiter, the trimmed label,
// the client's name and the room.
NouvelleCommandeSansTableDialog::NouvelleCommandeSansTableDialog(ServeursLus serveurs,
                                                                 ChargeurChambres chargeurChambres,
                                                                 QWidget *parent)
    : OrigineDialog(u"Nouvelle commande"_s, u"Ouvrir"_s, std::move(serveurs), std::move(chargeurChambres),
                    parent)
    , _libelle(new TextField(u"Zone / Libellé (facultatif)"_s, u"libelle"_s, QString(), this))
{
    setObjectName(u"nouvelleCommandeSansTableDialog"_s);
    _libelle->lineEdit()->setPlaceholderText(u"Ex : Terrasse, Bar, Salle VIP…"_s);
    milieu()->addWidget(_libelle);
    connect(this, &OrigineDialog::confirme, this,
            [this] { Q_EMIT ouvrir(nomServeur(), libelle(), clientNom(), chambre()); });
}

QString NouvelleCommandeSansTableDialog::libelle() const
{
    // Trimmed, so a label of only spaces becomes empty.
    return _libelle->text().trimmed();
}

QString NouvelleCommandeSansTableDialog::clientNom() const
{
    // chambre() is set only for an internal order with a room chosen, so its guest's full name
    // wins; otherwise the typed outside name is used, which may be empty.
    const auto c = chambre();
    return c ? c->nomComplet() : nomClientExterne();
}
