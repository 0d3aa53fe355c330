// The laundry's price list and delays.
#include "screens/pressing/tarifs/tarifs_tab.h"

#include "base/formatters.h"
#include "documents/ticket_depot_pressing_pdf.h"
#include "screens/pressing/pressing_looks.h"
#include "widgets/app_theme.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/notice_box.h"
#include "widgets/page_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {
// One price column of the table: the service key passed to tarifPour and couleurService, the full
// title, and the short title shown while the table is narrower than largeurTitresCourts.
struct ColonneTarif
{
    QString service;
    QString titre;
    QString court;
};
// Built once as a function-local static; its order sets grid columns 1 to 4 and the index i that
// _titres and eventFilter share, so both must walk it in the same order.
const QList<ColonneTarif> &colonnesTarifs()
{
    static const QList<ColonneTarif> colonnes{{u"pressing"_s, u"Pressing"_s, u"Press."_s},
                                              {u"lavage"_s, u"Lavage"_s, u"Lav."_s},
                                              {u"repassage"_s, u"Repassage"_s, u"Rep."_s},
                                              {u"nettoyage_sec"_s, u"Nett. sec"_s, u"Sec."_s}};
    return colonnes;
}
// Table width in pixels under which the titles turn short: a 400-pixel table shows "Press.", a
// 420-pixel one shows "Pressing".
constexpr int largeurTitresCourts = 420;

struct DelaiService
{
    QString service;
    char16_t icone;
    QString delai;
};
// Fixed texts shown as they are, one row per service, whatever the price list holds.
const QList<DelaiService> &delaisIndicatifs()
{
    static const QList<DelaiService> delais{
        {u"pressing"_s, MaterialIcons::iron, u"4 – 6 heures"_s},
        {u"lavage"_s, MaterialIcons::localLaundryService, u"6 – 12 heures"_s},
        {u"repassage"_s, MaterialIcons::checkroom, u"2 – 4 heures"_s},
        {u"nettoyage_sec"_s, MaterialIcons::dryCleaning, u"24 – 48 heures"_s}};
    return delais;
}

// The vertical centre is always added to the horizontal alignment asked for, so captions and
// prices line up on each row.
QLabel *celluleTarif(const QString &texte, AppTheme::TextStyle style, QWidget *parent,
                     Qt::Alignment alignement = Qt::AlignLeft)
{
    auto *label = new QLabel(texte, parent);
    AppTheme::setTextStyle(label, style);
    label->setAlignment(alignement | Qt::AlignVCenter);
    return label;
}
} // namespace

// Builds everything once from the list it is given: the tab keeps no prices of its own, so showing
// a changed list needs a new tab. Only the column titles change afterwards, in eventFilter.
TarifsTab::TarifsTab(const QList<TarifPressing> &tarifs, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"tarifsTab"_s);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto *defilement = new QScrollArea(this);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    // With no horizontal scroll bar the content must fit the width, which is why names are elided
    // and titles shortened.
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    racine->addWidget(defilement);
    auto *page = new QWidget;
    AppTheme::setGround(page, AppTheme::Ground::Page);
    defilement->setWidget(page);
    QVBoxLayout *colonne = PageFrame::column(page, PageFrame::Edges::Padded, 680);

    const QColor navy = AppTheme::catalogueColor(u"pressing");
    auto *avis = new NoticeBox(MaterialIcons::infoOutline, navy, page);
    avis->setText(u"Tarifs appliqués selon le type de service sélectionné lors de la prise en charge."_s);
    colonne->addWidget(avis);

    auto *tableau = new QFrame(page);
    tableau->setObjectName(u"tableauTarifs"_s);
    // The table's own width decides the titles: the tab around it has margins, and the column is capped.
    _tableau = tableau;
    tableau->installEventFilter(this);
    AppTheme::makeCard(tableau);
    auto *grille = new QGridLayout(tableau);
    grille->setHorizontalSpacing(12);
    // The article column gets stretch 3 against 2 for each of the four price columns, so 3 parts
    // in 11 of the spare width.
    grille->setColumnStretch(0, 3);
    auto *article = celluleTarif(u"Article"_s, AppTheme::TextStyle::Caption, tableau);
    grille->addWidget(article, 0, 0);
    for (int i = 0; i < colonnesTarifs().size(); ++i) {
        auto *titre =
            celluleTarif(colonnesTarifs().at(i).titre, AppTheme::TextStyle::Caption, tableau, Qt::AlignRight);
        // Appended in the order of colonnesTarifs, so _titres.at(i) is column i + 1 and matches
        // colonnesTarifs().at(i).
        _titres.append(titre);
        grille->addWidget(titre, 0, i + 1);
        grille->setColumnStretch(i + 1, 2);
    }
    // Grouped by category as received, each group where its category first comes.
    for (const TarifPressing &t : tarifs)
        if (!_groupes.contains(t.categorie))
            _groupes.append(t.categorie);
    // Row 0 holds the titles, so the groups and articles start at row 1.
    int rang = 1;
    for (const QString &groupe : std::as_const(_groupes)) {
        auto *tete =
            celluleTarif(PressingLooks::titreCategorie(groupe), AppTheme::TextStyle::Strong, tableau);
        tete->setObjectName(u"groupe"_s);
        AppTheme::setInk(tete, navy);
        AppTheme::setTint(tete, navy, 0.06);
        // The head spans 5 columns, the article column plus the four prices, then takes its own
        // row.
        grille->addWidget(tete, rang++, 0, 1, 5);
        // Each group walks the whole list again and keeps its own category, so articles keep their
        // received order within a group.
        for (const TarifPressing &t : tarifs) {
            if (t.categorie != groupe)
                continue;
            // A long name is cut rather than widen the table past a narrow window; prices stay whole.
            auto *nom = new ElidedLabel(t.nom, tableau);
            AppTheme::setTextStyle(nom, AppTheme::TextStyle::BodyMedium);
            grille->addWidget(nom, rang, 0);
            for (int i = 0; i < colonnesTarifs().size(); ++i) {
                const QString &service = colonnesTarifs().at(i).service;
                // An empty price shows a dash in muted ink; a price shows in the service's colour.
                const std::optional<double> prix = t.tarifPour(service);
                auto *cellule = celluleTarif(prix ? Formatters::montant(*prix) : u"–"_s,
                                             AppTheme::TextStyle::BodyMedium, tableau, Qt::AlignRight);
                if (prix)
                    AppTheme::setInk(cellule, PressingLooks::couleurService(service));
                else
                    AppTheme::setInk(cellule, &AppTheme::mutedText);
                grille->addWidget(cellule, rang, i + 1);
            }
            ++rang;
        }
    }
    colonne->addWidget(tableau);

    auto *delais = new QFrame(page);
    delais->setObjectName(u"delais"_s);
    AppTheme::makeCard(delais);
    auto *lignes = new QGridLayout(delais);
    auto *titre = celluleTarif(u"Délais indicatifs"_s, AppTheme::TextStyle::Caption, delais);
    lignes->addWidget(titre, 0, 0, 1, 3);
    // Rows start at 1 below the title, which spans the icon, service and delay columns.
    for (int i = 0; i < delaisIndicatifs().size(); ++i) {
        const DelaiService &d = delaisIndicatifs().at(i);
        const QColor couleur = PressingLooks::couleurService(d.service);
        lignes->addWidget(new IconLabel(d.icone, couleur, 16, delais), i + 1, 0);
        auto *service = celluleTarif(TicketPressingService::libelleService(d.service),
                                     AppTheme::TextStyle::BodyMedium, delais);
        AppTheme::setInk(service, couleur);
        lignes->addWidget(service, i + 1, 1);
        lignes->addWidget(celluleTarif(d.delai, AppTheme::TextStyle::Caption, delais), i + 1, 2);
    }
    lignes->setColumnStretch(1, 1);
    colonne->addWidget(delais);
    colonne->addStretch();
}

// Reads the labels' current texts, so the result follows the last resize of the table.
QStringList TarifsTab::titresColonnes() const
{
    QStringList titres;
    for (const QLabel *t : _titres)
        titres.append(t->text());
    return titres;
}

// Only the table frame's resizes matter: under 420 pixels every title takes its short form,
// otherwise its full one; the event still goes on to the base class.
bool TarifsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _tableau && event->type() == QEvent::Resize) {
        const bool court = static_cast<QResizeEvent *>(event)->size().width() < largeurTitresCourts;
        for (int i = 0; i < _titres.size(); ++i)
            _titres.at(i)->setText(court ? colonnesTarifs().at(i).court : colonnesTarifs().at(i).titre);
    }
    return QWidget::eventFilter(watched, event);
}
