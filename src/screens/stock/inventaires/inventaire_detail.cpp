// A closed inventory line by line.
#include "screens/stock/inventaires/inventaire_detail.h"

#include "base/formatters.h"
#include "documents/inventaire_pdf.h"
#include "screens/stock/inventaires/saisie_inventaire_model.h"
#include "widgets/app_theme.h"
#include "widgets/bottom_sheet.h"
#include "widgets/record_table_model.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {
// Each column reads one position of cellules(), so the table shows the same texts that cellules()
// produces. Each cell call builds all five texts.
QList<RecordTableModel<StockInventaireLigne>::Column> colonnesDetail()
{
    using Colonne = RecordTableModel<StockInventaireLigne>::Column;
    const auto droite = Qt::AlignRight | Qt::AlignVCenter;
    // The gap and the gap's value share one colour, chosen by the gap alone.
    const auto couleurEcart = [](const StockInventaireLigne &l) {
        return SaisieInventaireModel::couleurEcart(l.ecart());
    };
    return {
        Colonne(u"Produit"_s,
                [](const StockInventaireLigne &l) { return InventaireDetail::cellules(l).at(0); }),
        Colonne(
            u"Sys."_s, [](const StockInventaireLigne &l) { return InventaireDetail::cellules(l).at(1); },
            droite),
        Colonne(
            u"Compté"_s, [](const StockInventaireLigne &l) { return InventaireDetail::cellules(l).at(2); },
            droite,
            [](const StockInventaireLigne &l) {
                // Counted quantities use the normal text colour; uncounted lines show a dash in
                // muted text.
                return l.qteComptee ? AppTheme::current().text : AppTheme::current().mutedText;
            }),
        Colonne(
            u"Écart"_s, [](const StockInventaireLigne &l) { return InventaireDetail::cellules(l).at(3); },
            droite, couleurEcart),
        Colonne(
            u"Montant écart"_s,
            [](const StockInventaireLigne &l) { return InventaireDetail::cellules(l).at(4); }, droite,
            couleurEcart),
    };
}
} // namespace

InventaireDetail::InventaireDetail(const StockInventaire &inventaire, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"inventaireDetail"_s);
    setAccessibleName(u"Inventaire #%1"_s.arg(inventaire.id));
    auto *titre = new QLabel(u"Inventaire #%1"_s.arg(inventaire.id), this);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::TitleMedium);
    // Without a closing date the label keeps only its prefix.
    auto *cloture = new QLabel(u"Clôturé le "_s + (inventaire.dateCloture
                                                       ? Formatters::dateHeureTexte(*inventaire.dateCloture)
                                                       : QString()),
                               this);
    AppTheme::setTextStyle(cloture, AppTheme::TextStyle::Caption);
    auto *nombre = new QLabel(u"%1 article(s)"_s.arg(inventaire.lignes.size()), this);
    AppTheme::setTextStyle(nombre, AppTheme::TextStyle::Label);
    auto *titres = new QVBoxLayout;
    titres->setSpacing(2);
    titres->addWidget(titre);
    titres->addWidget(cloture);
    auto *entete = new QHBoxLayout;
    entete->addLayout(titres, 1);
    entete->addWidget(nombre);

    // The model is parented to this widget and gets a copy of the inventory's lines, so the table
    // does not depend on the inventory passed in.
    auto *modele = new RecordTableModel<StockInventaireLigne>(colonnesDetail(), this);
    modele->setRecords(inventaire.lignes);
    auto *table = new QTableView(this);
    table->setObjectName(u"lignesDetail"_s);
    table->setAccessibleName(u"Lignes de l'inventaire"_s);
    table->setModel(modele);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Two lines for the product: its name and its price a unit.
    table->verticalHeader()->setDefaultSectionSize(2 * table->fontMetrics().height() + 10);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Columns 1 to 3 are 80 pixels wide and the gap value column is 120; the product column
    // stretches to fill the rest.
    for (int c = 1; c < 5; ++c)
        table->setColumnWidth(c, c == 4 ? 120 : 80);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 16, 20, 16);
    colonne->setSpacing(12);
    colonne->addLayout(entete);
    colonne->addWidget(table, 1);
}

// The detail is created without a parent and handed to BottomSheet::open. Without a host window no
// minimum height is set.
InventaireDetail *InventaireDetail::ouvrir(QWidget *host, const StockInventaire &inventaire)
{
    auto *detail = new InventaireDetail(inventaire);
    // Three quarters of the window's height, as the sheet opens.
    if (host && host->window())
        detail->setMinimumHeight(host->window()->height() * 3 / 4);
    BottomSheet::open(host, detail, 900);
    return detail;
}

QStringList InventaireDetail::cellules(const StockInventaireLigne &l)
{
    const QString tiret = u"—"_s;
    QString produit = l.produitNom;
    // The unit price line is added only for a positive average price, which is why rows are two
    // lines high.
    if (l.prixAchatMoyen > 0)
        produit += u'\n' + InventairePdf::montant(l.prixAchatMoyen) + u" FCFA/u"_s;
    // Each cell missing its data shows a dash. The gap needs ecart() to return a value. Its value
    // also needs a positive price, so a line with a price of 0 shows a gap but no amount.
    const std::optional<double> ecart = l.ecart();
    return {produit, InventairePdf::quantite(l.qteSysteme),
            l.qteComptee ? InventairePdf::quantite(*l.qteComptee) : tiret,
            ecart ? InventairePdf::signe(*ecart, InventairePdf::quantite(*ecart)) : tiret,
            ecart && l.prixAchatMoyen > 0
                ? InventairePdf::signe(l.valeurEcart(), InventairePdf::montant(l.valeurEcart()))
                : tiret};
}
