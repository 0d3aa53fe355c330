// The restaurant's tables.
#include "screens/parametres/restaurant/tables_sub_tab.h"

#include "screens/parametres/restaurant/table_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Draws each table as a card: a 48-pixel tinted square with a small "T" over the table's number,
// then "Table N" as the title and a line with the zone's label and the seat count.
class TableCarteDelegate : public DelegueCatalogue<TableParam>
{
public:
    using DelegueCatalogue::DelegueCatalogue;

    // Fixed at 48, the height of the badge drawn in paintCard, so every table card is the same
    // height whatever its zone or number.
    int cardHeight(const QModelIndex &, int) const override { return 48; }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        const TableParam &t = record(index);
        const AppTheme &theme = AppTheme::current();
        const QColor orange = AppTheme::catalogueColor(u"tables");
        const QRect r = CarteCatalogue::contenu(rect);
        const auto [gras, petit] = CarteCatalogue::polices(p->font());

        // The badge is centred vertically: its top sits 24 pixels above the content's centre and
        // it is 48 tall.
        const QRect boite(r.left(), r.center().y() - 24, 48, 48);
        CarteCatalogue::rectangle(p, boite, AppTheme::tint(orange, 0.14), 10);
        // The "T" takes the band from 4 to 22 pixels inside the badge; the number below takes 18
        // to 42, so the two bands overlap by 4 pixels.
        drawText(p, boite.adjusted(2, 4, -2, -26), u"T"_s, petit, orange, Qt::AlignCenter);
        drawText(p, boite.adjusted(2, 18, -2, -6), t.numero, gras, orange, Qt::AlignCenter);

        const int x = boite.right() + 12;
        drawText(p, QRect(x, r.top(), r.right() - x, 22), u"Table "_s + t.numero, gras, theme.text);
        const QString capacite = QString::number(t.capacite) + u" pers."_s;
        // The seat count's width is measured first, plus 24 for its icon, so that a long zone
        // label is cut short rather than pushing the count off the card.
        const int wCapacite = QFontMetrics(petit).horizontalAdvance(capacite) + 24;
        const int y = r.top() + 26;
        // The zone is given what remains after the count and a 12-pixel gap; fin is where its text
        // ends, and the count starts 12 pixels after it.
        const int fin =
            CarteCatalogue::icone(p, QPoint(x, y), MaterialIcons::place, TableParam::zoneLabel(t.zone), petit,
                                  theme.mutedText, r.right() - x - wCapacite - 12);
        CarteCatalogue::icone(p, QPoint(fin + 12, y), MaterialIcons::people, capacite, petit, theme.mutedText,
                              wCapacite);
    }
};
} // namespace

TablesSubTab::TablesSubTab(Operations operations, QWidget *parent)
    : PageCatalogue(u"listeTables"_s, parent)
    , _operations(std::move(operations))
    , _model(new RecordTableModel<TableParam>({{u"Table"_s, [](const TableParam &t) { return t.numero; }}},
                                              this))
{
    setObjectName(u"tablesSubTab"_s);
    // The zone's code is searched, not its label: "sal" finds the main room's tables.
    _model->setSearchText([](const TableParam &t) { return t.numero + u'\n' + t.zone; });
    compteurs()->setObjectName(u"compteursTables"_s);
    setIndicationRecherche(u"Rechercher…"_s, u"Rechercher une table par numéro ou zone"_s);
    connect(ajouterBouton(MaterialIcons::add, u"Ajouter"_s, u"ajouterTable"_s, u"Ajouter une table"_s,
                          AppTheme::catalogueColor(u"tables")),
            &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
    vue()->setAccessibleName(u"Tables du restaurant"_s);
    setModel(_model);
    setDelegue(
        new TableCarteDelegate(*_model, *this), [this](int row) { ouvrirFormulaire(_model->record(row)); },
        [this](int row) { confirmerSuppression(_model->record(row)); });
    setVide(MaterialIcons::tableRestaurant, u"Aucune table configurée"_s,
            u"Ajoutez vos tables pour créer le plan de salle"_s);
    setAucunResultat([](const QString &) { return u"Aucune table trouvée"_s; });
    // An empty list at once, so the counters show "Tables 0" before the host hands over any table.
    setTables({});
}

void TablesSubTab::setTables(const QList<TableParam> &tables)
{
    _model->setRecords(tables);
    _majCompteurs();
}

void TablesSubTab::_majCompteurs()
{
    // Example: zones "salle", "terrasse", "salle" give "Tables 3", then "salle 2" and "terrasse
    // 1".
    const QList<TableParam> &tables = _model->records();
    // Raw zone codes, in the order they first appear, each counted exactly as written.
    QList<Compteurs::Compte> comptes{{u"Tables"_s, tables.size(), AppTheme::catalogueColor(u"tables")}};
    QStringList zones;
    for (const TableParam &t : tables)
        if (!zones.contains(t.zone))
            zones.append(t.zone);
    for (const QString &zone : std::as_const(zones))
        comptes.append({zone,
                        std::count_if(tables.cbegin(), tables.cend(),
                                      [&zone](const TableParam &t) { return t.zone == zone; }),
                        AppTheme::catalogueColor(u"zones")});
    setComptes(comptes);
}

QList<TableParam> TablesSubTab::filtrees() const
{
    // Only the rows the search lets through, in the order the proxy shows them.
    return visibleRecords(*_model, *proxy());
}

void TablesSubTab::ouvrirFormulaire(const std::optional<TableParam> &table)
{
    // A save does not touch the list here; it changes only when the host calls setTables again.
    auto *dialog = new TableDialog(table, _operations.onSave, this);
    // The tab is the dialog's parent, and the dialog is freed when closed; open() returns at once.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void TablesSubTab::confirmerSuppression(const TableParam &table)
{
    supprimer(
        table.id, u"Supprimer la table ?"_s,
        u"Table \""_s + table.numero + u"\" ("_s + table.zone + u") sera définitivement supprimée."_s,
        [this, id = table.id] { return _operations.onDelete(id); },
        [this, id = table.id](bool supprime) {
            // A refused deletion leaves the card in place and names an active order as the cause.
            if (!supprime) {
                MessageBar::show(this, u"Impossible : commande active sur cette table"_s,
                                 MessageBar::Failure);
                return;
            }
            // The counters are recomputed only when a row with that id was actually removed.
            if (retirer(*_model, id))
                _majCompteurs();
        });
}
