// Creates a restaurant table or edits one.
#include "screens/parametres/restaurant/table_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/champs_catalogue.h"
#include "widgets/compteur.h"
#include "widgets/filtre_caracteres.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// The zone codes offered by the dialog, in this order. Their labels come from
// TableParam::zoneLabel.
const QStringList zones{u"salle"_s, u"terrasse"_s, u"bar"_s, u"vip"_s, u"jardin"_s};
} // namespace

TableDialog::TableDialog(std::optional<TableParam> table, OnSave onSave, QWidget *parent)
    : FormDialog(table ? u"Modifier la table"_s : u"Nouvelle table"_s, MaterialIcons::check,
                 table ? u"Enregistrer"_s : u"Créer"_s, parent)
    , _table(std::move(table))
    , _onSave(std::move(onSave))
{
    setObjectName(u"tableDialog"_s);
    setMinimumWidth(360);
    setMaximumWidth(420);
    const QColor orange = AppTheme::catalogueColor(u"tables");
    setAccent(orange);
    // A new table is in the main room; a stored zone the list lacks stays the table's.
    TableParam nouvelle;
    nouvelle.zone = u"salle"_s;
    // Editing starts from the given table. Creating starts from a default TableParam whose zone is
    // "salle".
    const TableParam t = _table.value_or(nouvelle);

    _numero = new TextField(u"Numéro / Nom *"_s, u"numero"_s, t.numero, this);
    _numero->setRequired();
    // The floor plan shows short names: T1, BAR-2.
    _numero->lineEdit()->setValidator(new FiltreCaracteres(u"[a-zA-Z0-9\\-]"_s, _numero));
    body()->addWidget(_numero);

    QList<ChampsCatalogue::Entree> entrees;
    for (const QString &zone : zones)
        entrees.append({zone, TableParam::zoneLabel(zone)});
    _zone =
        ChampsCatalogue::liste(u"zone"_s, u"Zone"_s, entrees, t.zone, TableParam::zoneLabel(t.zone), this);
    auto *ligne = new QHBoxLayout;
    ligne->addWidget(FormRows::captioned(u"Zone"_s, _zone, this));
    body()->addLayout(ligne);

    // Capacity runs from 1 to 20 people and starts at the table's value. The minus and plus
    // buttons grey out at the bounds.
    _capacite = new Compteur(u"Capacité"_s, u" pers."_s, t.capacite, 1, 20, this);
    _capacite->setObjectName(u"capacite"_s);
    _capacite->setGriserAuxBornes(true);
    for (QToolButton *b : {_capacite->moins(), _capacite->plus()})
        AppTheme::setAccent(b, orange);
    body()->addWidget(_capacite);

    connect(this, &FormDialog::submitted, this, &TableDialog::_sauvegarder);
}

TableParam TableDialog::tableSaisie() const
{
    // A new table gets id 0. The zone is read back through ChampsCatalogue::code, which falls back
    // to the stored zone, or to "salle" for a new table.
    return TableParam{
        .id = _table ? _table->id : 0,
        .numero = _numero->text().trimmed(),
        .capacite = _capacite->valeur(),
        .zone = ChampsCatalogue::code(_zone, _table ? _table->zone : u"salle"_s),
        // The dialog never changes a table's state: an occupied table stays occupied.
        .statut = _table ? _table->statut : u"libre"_s,
    };
}

void TableDialog::_sauvegarder()
{
    // As with the waiter dialog, the dialog closes only when onSave reports true, and otherwise
    // shows the error.
    submit(_onSave(tableSaisie()), [this](bool enregistre) {
        if (enregistre)
            accept();
        else
            showFailure(u"Erreur lors de la sauvegarde"_s);
    });
}
