// The taxes tab of the statistics.
#include "screens/statistiques/taxes/taxes_tab.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "documents/pdf_formats.h"
#include "documents/taxes_pdf.h"
#include "pdf/pdf_output.h"
#include "screens/statistiques/colonne_onglet.h"
#include "services/parametres_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_button.h"
#include "widgets/busy_indicator.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/pdf_output_actions.h"
#include "widgets/pdf_preview.h"
#include "widgets/scrolling_row.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The VAT and TDT colours are shared by the table's VAT cells, the synthesis lines and the total
// cards.
const QColor rougeTva(0xE74C3C);
const QColor cyanTdt(0x00838F);

QLabel *texteTaxes(const QString &texte, AppTheme::TextStyle style, const QString &nom = {})
{
    auto *label = new QLabel(texte);
    label->setObjectName(nom);
    // Labels wrap by default; table cells, headers and the card amounts switch wrapping off so
    // they stay on one line.
    label->setWordWrap(true);
    AppTheme::setTextStyle(label, style);
    return label;
}

QString tauxTaxes(double pourcent)
{
    // Only the number is formatted; each caller adds its own percent sign and spacing.
    return Formatters::taux(pourcent);
}

// Below this width the detail per service keeps its columns at fixed widths, in smaller type, and scrolls
// sideways: every figure stays whole and in its column.
constexpr int largeurTableTaxes = 600;
// The columns after the service's: base, rate, VAT, total; the service's own first on a narrow tab.
constexpr std::array<int, 4> colonnesLarges{90, 60, 90, 100};
// The narrow array has one more width, for the service column, which the wide table leaves to
// stretch; tableTaxes indexes the wide array with c - 1.
constexpr std::array<int, 5> colonnesEtroites{90, 82, 36, 80, 92};

// A state in place of the figures: an icon (a running bar while the figures load), a title and a line
// under it, centred.
QWidget *etatTaxes(char16_t icone, const QColor &couleur, const QString &titre, const QString &texte,
                   bool occupe = false)
{
    auto *etat = new QWidget;
    auto *layout = new QVBoxLayout(etat);
    layout->addStretch();
    // While loading, a busy bar carrying the text takes the icon's place, and icone and couleur go
    // unused.
    if (occupe) {
        QProgressBar *barre = BusyIndicator::bar(texte, etat);
        barre->setFixedWidth(160);
        layout->addWidget(barre, 0, Qt::AlignHCenter);
    } else {
        layout->addWidget(new IconLabel(icone, couleur, 40), 0, Qt::AlignHCenter);
    }
    // An empty title adds no label, so the line sits directly under the icon or bar.
    if (!titre.isEmpty())
        layout->addWidget(texteTaxes(titre, AppTheme::TextStyle::TitleMedium, u"titreEtat"_s), 0,
                          Qt::AlignHCenter);
    QLabel *ligne = texteTaxes(texte, AppTheme::TextStyle::BodyMedium, u"texteEtat"_s);
    ligne->setAlignment(Qt::AlignHCenter);
    layout->addWidget(ligne);
    layout->addStretch();
    return etat;
}

// A total on its coloured ground: the label and its subtitle at the left, the amount at the right.
QFrame *carteTotalTaxe(const QString &nom, const QColor &couleur, const QString &label,
                       const QString &sousTitre, const QString &montant)
{
    auto *carte = new QFrame;
    carte->setObjectName(nom);
    AppTheme::setTint(carte, couleur, 1.0);
    auto *ligne = new QHBoxLayout(carte);
    ligne->setContentsMargins(16, 14, 16, 14);
    auto *gauche = new QVBoxLayout;
    QLabel *titre = texteTaxes(label, AppTheme::TextStyle::SmallStrong);
    AppTheme::setInk(titre, &AppTheme::onPrimary);
    gauche->addWidget(titre);
    if (!sousTitre.isEmpty()) {
        QLabel *sous = texteTaxes(sousTitre, AppTheme::TextStyle::Small, u"sousTitre"_s);
        AppTheme::setInk(sous, &AppTheme::onNavigationMuted);
        gauche->addWidget(sous);
    }
    ligne->addLayout(gauche, 1);
    QLabel *valeur = texteTaxes(montant, AppTheme::TextStyle::TitleLarge, u"montant"_s);
    valeur->setWordWrap(false);
    AppTheme::setInk(valeur, &AppTheme::onPrimary);
    ligne->addWidget(valeur, 0, Qt::AlignRight | Qt::AlignVCenter);
    return carte;
}

// The four figures of a service, in the table's order: base, rate, VAT (bold and red when there is some),
// total; all in the same size, so that they share a baseline. A narrow table writes them smaller, the rate
// with no blank before "%".
template <typename Montant>
QList<QLabel *> cellulesTaxes(const LigneTaxeService &l, const Montant &m, bool etroit)
{
    using Style = AppTheme::TextStyle;
    const Style normal = etroit ? Style::Tiny : Style::BodyMedium;
    const Style gras = etroit ? Style::SmallStrong : Style::Strong;
    // VAT counts as present only above 0; zero or negative amounts get the plain style in muted
    // ink.
    const bool avecTva = l.montantTva > 0;
    QLabel *tva = texteTaxes(m(l.montantTva), avecTva ? gras : normal);
    if (avecTva)
        AppTheme::setInk(tva, rougeTva);
    else
        AppTheme::setInk(tva, &AppTheme::mutedText);
    // A rate of 0 or less shows a dash. Otherwise the formatted rate is followed by " %" on a wide
    // table and "%" on a narrow one.
    const QString taux = l.tauxTva > 0 ? tauxTaxes(l.tauxTva) + (etroit ? u"%"_s : u" %"_s) : u"—"_s;
    // The order matches the headers after Service (base, rate, VAT, total), and the caller places
    // cell c in column c + 1.
    QList<QLabel *> cellules{texteTaxes(m(l.montantHt), normal), texteTaxes(taux, normal), tva,
                             texteTaxes(m(l.montantTtc), gras)};
    for (QLabel *c : cellules)
        c->setWordWrap(false);
    return cellules;
}

// The detail per service: a header row, then one row per service with its icon and label (cut with an
// ellipsis) and its figures. Wide, the service's column takes the room left; narrow, every column keeps its
// width (or its widest figure's), whatever the tab's, and the table scrolls sideways.
template <typename Montant>
QWidget *tableTaxes(const QList<LigneTaxeService> &services, const Montant &m, bool etroit)
{
    using Style = AppTheme::TextStyle;
    QFrame *table = ColonneOnglet::carte(u"tableServices"_s);
    auto *grille = new QGridLayout;
    grille->setHorizontalSpacing(etroit ? 6 : 12);
    const QStringList entetes{u"Service"_s, u"Base HT"_s, u"TVA%"_s, u"TVA"_s, u"Total TTC"_s};
    const QList<Qt::Alignment> alignements{Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignRight,
                                           Qt::AlignRight};
    // Each column's widgets, header included, are gathered so their widths can be set together
    // once every row exists.
    QList<QList<QWidget *>> colonnes(entetes.size());
    for (int c = 0; c < entetes.size(); ++c) {
        QLabel *entete = texteTaxes(entetes[c], etroit ? Style::Small : Style::Caption);
        entete->setWordWrap(false);
        entete->setAlignment(alignements[c]);
        grille->addWidget(entete, 0, c);
        colonnes[c].append(entete);
    }
    // Row 0 holds the headers. Each service takes a divider row and then its own row, so service k
    // (counting from 0) lands on row 2k + 2.
    int rang = 1;
    for (const LigneTaxeService &l : services) {
        grille->addWidget(AppTheme::divider(Qt::Horizontal), rang++, 0, 1, int(entetes.size()));
        auto *service = new QWidget;
        auto *ligne = new QHBoxLayout(service);
        ligne->setContentsMargins(0, 0, 0, 0);
        ligne->addWidget(new IconLabel(l.icone(), l.couleur(), etroit ? 14 : 18));
        auto *label = new ElidedLabel(l.label());
        // Object names carry the service type: service_<type> for the name, and cellule_<type>_1
        // to _4 for the figures.
        label->setObjectName(u"service_%1"_s.arg(l.type));
        AppTheme::setTextStyle(label, etroit ? Style::Tiny : Style::BodyMedium);
        ligne->addWidget(label, 1);
        grille->addWidget(service, rang, 0);
        colonnes[0].append(service);
        const QList<QLabel *> cellules = cellulesTaxes(l, m, etroit);
        for (int c = 0; c < cellules.size(); ++c) {
            // Alignments are shifted by one because cell c sits in column c + 1.
            cellules[c]->setAlignment(alignements[c + 1] | Qt::AlignVCenter);
            cellules[c]->setObjectName(u"cellule_%1_%2"_s.arg(l.type).arg(c + 1));
            // Each cell centred on its row, so that the figures of a row share their baseline.
            grille->addWidget(cellules[c], rang, c + 1, Qt::AlignVCenter);
            colonnes[c + 1].append(cellules[c]);
        }
        ++rang;
    }
    // A column is as wide as its share, or as its widest figure when that is wider: no figure is cut.
    for (int c = 0; c < entetes.size(); ++c) {
        // On a wide table the service column gets no fixed width; its stretch gives it the room
        // that is left.
        if (c == 0 && !etroit)
            continue;
        // Each column starts at its preset width and grows to its widest label, so a narrow VAT
        // column is 80 px unless a figure needs more. Only QLabel widgets count, so the service
        // rows, which are not labels, never widen the first column.
        int largeur = etroit ? colonnesEtroites[std::size_t(c)] : colonnesLarges[std::size_t(c - 1)];
        for (QWidget *w : std::as_const(colonnes[c]))
            if (qobject_cast<QLabel *>(w))
                largeur = std::max(largeur, w->sizeHint().width());
        for (QWidget *w : std::as_const(colonnes[c]))
            w->setFixedWidth(largeur);
    }
    // On a narrow table, an empty column after the last one takes the spare room, which keeps the
    // fixed columns together at the left.
    if (etroit)
        grille->setColumnStretch(int(entetes.size()), 1);
    else
        grille->setColumnStretch(0, 1);
    qobject_cast<QVBoxLayout *>(table->layout())->addLayout(grille);
    if (!etroit)
        return table;
    // The narrow table is wrapped in a sideways-scrolling row under its title.
    return new ScrollingRow(table, u"Détail par service"_s);
}

} // namespace

TaxesTab::TaxesTab(AuthService &auth, std::optional<StatTaxes> stats, bool chargement, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _stats(std::move(stats))
    , _chargement(chargement)
    , _sortie(&PdfOutput::systeme())
{
    setObjectName(u"taxesTab"_s);
    auto *pile = new QVBoxLayout(this);
    pile->setContentsMargins(0, 0, 0, 0);
    // The first content is built at once from the stats and loading flag given.
    _construire();
}

QString TaxesTab::montant(double valeur, const QString &devise)
{
    return Pdf::montant(valeur, devise);
}

void TaxesTab::setStats(std::optional<StatTaxes> stats, bool chargement)
{
    _stats = std::move(stats);
    _chargement = chargement;
    // Every update rebuilds the whole content from the new stats.
    _construire();
}

void TaxesTab::_construire()
{
    // Called by the screen, never from the content's own buttons: the old view goes at once.
    delete _contenu;
    // The buttons belonged to the deleted content; nulling them keeps _occupe from touching freed
    // widgets.
    _imprimer = nullptr;
    _exporter = nullptr;
    // The cases are tried in order: loading first, then missing stats, then stats with no RNI
    // regime and no positive TDT, which show the configured regime or "non défini".
    if (_chargement) {
        _contenu = etatTaxes(MaterialIcons::receipt, AppTheme::current().mutedText, {},
                             u"Chargement des données fiscales…"_s, true);
    } else if (!_stats) {
        _contenu = etatTaxes(MaterialIcons::errorOutline, AppTheme::current().failure, {},
                             u"Impossible de charger les données fiscales"_s);
    } else if (!_stats->isRni() && !(_stats->totalTdt > 0)) {
        const QString regime = _stats->regimeFiscal.isEmpty() ? u"non défini"_s : _stats->regimeFiscal;
        _contenu = etatTaxes(MaterialIcons::description, AppTheme::info(), u"Aucune taxe applicable"_s,
                             u"Le régime fiscal configuré ("_s + regime +
                                 u") ne génère pas de TVA, et aucune TDT n'est paramétrée."_s);
    } else {
        // The figures of the printed report, which add up.
        _contenu = _vueComplete(TaxesPdf::chiffres(*_stats));
    }
    // A name the content set itself, such as vueTaxes, is kept; the state widgets, which set none,
    // become contenuTaxes.
    _contenu->setObjectName(_contenu->objectName().isEmpty() ? u"contenuTaxes"_s : _contenu->objectName());
    layout()->addWidget(_contenu);
}

QWidget *TaxesTab::_vueComplete(const StatTaxes &s)
{
    auto *vue = new QWidget;
    vue->setObjectName(u"vueTaxes"_s);
    QVBoxLayout *colonne = ColonneOnglet::creer(vue);
    // Every amount in this view is formatted in the stats' own currency.
    const auto m = [&s](double valeur) { return montant(valeur, s.devise); };

    // The regime.
    QFrame *regime = ColonneOnglet::carte(u"bandeauRegime"_s);
    auto *regimeLigne = new QHBoxLayout;
    regimeLigne->addWidget(new IconLabel(MaterialIcons::receipt, AppTheme::current().navy, 22), 0,
                           Qt::AlignTop);
    auto *regimeTextes = new QVBoxLayout;
    regimeTextes->addWidget(
        texteTaxes(u"Régime fiscal : "_s + (s.regimeFiscal.isEmpty() ? u"Non défini"_s : s.regimeFiscal),
                   AppTheme::TextStyle::Strong, u"regime"_s));
    // The rates line is written only for the RNI regime, and the TDT per night only when its unit
    // is above 0.
    if (s.isRni()) {
        QString taux = u"TVA Hébergement/Resto : "_s + tauxTaxes(s.tvaHeberg) + u" %  ·  TVA Autres : "_s +
                       tauxTaxes(s.tvaAutres) + u" %"_s;
        if (s.tdtUnit > 0)
            taux += u"  ·  TDT : "_s + Pdf::montantExact(s.tdtUnit, s.devise) + u"/nuit"_s;
        regimeTextes->addWidget(texteTaxes(taux, AppTheme::TextStyle::Caption, u"tauxRegime"_s));
    }
    regimeLigne->addLayout(regimeTextes, 1);
    qobject_cast<QVBoxLayout *>(regime->layout())->addLayout(regimeLigne);
    colonne->addWidget(regime);

    // Print and preview.
    auto *actions = new QHBoxLayout;
    _imprimer = new BusyButton(MaterialIcons::print, u"Imprimer"_s, u"Imprimer"_s);
    _imprimer->setObjectName(u"imprimer"_s);
    AppTheme::setButtonKind(_imprimer, AppTheme::ButtonKind::Outlined);
    _exporter = new BusyButton(MaterialIcons::pictureAsPdf, u"Exporter PDF"_s, u"Exporter PDF"_s);
    _exporter->setObjectName(u"exporter"_s);
    AppTheme::setButtonKind(_exporter, AppTheme::ButtonKind::Filled);
    actions->addWidget(_imprimer, 1);
    actions->addWidget(_exporter, 1);
    colonne->addLayout(actions);
    // Each click starts its own coroutine, and _occupe marks the clicked button busy and disables
    // the other until it ends.
    connect(_imprimer, &QPushButton::clicked, this, [this] { Async::run(this, _imprimerPdf()); });
    connect(_exporter, &QPushButton::clicked, this, [this] { Async::run(this, _exporterPdf()); });

    // The synthesis.
    QFrame *synthese = ColonneOnglet::carte(u"synthese"_s);
    auto *syntheseLayout = qobject_cast<QVBoxLayout *>(synthese->layout());
    const auto ligneSynthese = [&](const QString &nom, const QString &label, double valeur,
                                   std::optional<QColor> couleur) {
        // A divider precedes every line but the first, judged by the layout's item count.
        if (syntheseLayout->count() > 0)
            syntheseLayout->addWidget(AppTheme::divider(Qt::Horizontal));
        auto *ligne = new QHBoxLayout;
        // A coloured line is bold in its colour; an uncoloured one is muted on both sides.
        const auto style = couleur ? AppTheme::TextStyle::Strong : AppTheme::TextStyle::BodyMedium;
        QLabel *gauche = texteTaxes(label, style);
        QLabel *droite = texteTaxes(m(valeur), style, nom);
        if (couleur)
            AppTheme::setInk(droite, *couleur);
        else {
            AppTheme::setInk(gauche, &AppTheme::mutedText);
            AppTheme::setInk(droite, &AppTheme::mutedText);
        }
        ligne->addWidget(gauche, 1);
        ligne->addWidget(droite, 0, Qt::AlignRight);
        syntheseLayout->addLayout(ligne);
    };
    // The base and total always show; the VAT and TDT lines appear only when above 0, as do their
    // cards below.
    ligneSynthese(u"totalHt"_s, u"Base HT totale"_s, s.totalHt, std::nullopt);
    ligneSynthese(u"totalTtc"_s, u"Total TTC"_s, s.totalTtc, AppTheme::current().navy);
    if (s.totalTva > 0)
        ligneSynthese(u"totalTva"_s, u"TVA collectée"_s, s.totalTva, rougeTva);
    if (s.totalTdt > 0)
        ligneSynthese(u"totalTdt"_s, u"TDT collectée"_s, s.totalTdt, cyanTdt);
    colonne->addWidget(synthese);

    // The detail per service.
    colonne->addWidget(ColonneOnglet::titre(u"DÉTAIL PAR SERVICE"_s));
    if (s.services.isEmpty()) {
        QLabel *vide = texteTaxes(u"Aucune transaction sur la période"_s, AppTheme::TextStyle::BodyMedium,
                                  u"aucuneTransaction"_s);
        vide->setAlignment(Qt::AlignHCenter);
        colonne->addWidget(vide);
    } else {
        _detail = new QWidget;
        _detail->setObjectName(u"detailServices"_s);
        auto *detail = new QVBoxLayout(_detail);
        detail->setContentsMargins(0, 0, 0, 0);
        colonne->addWidget(_detail);
        // Clearing the remembered width class makes _majLargeur build the table now, whatever the
        // last class was.
        _etroit.reset();
        _majLargeur();
    }

    // The totals collected.
    if (s.totalTva > 0)
        colonne->addWidget(carteTotalTaxe(u"carteTva"_s, rougeTva, u"TVA COLLECTÉE"_s, {}, m(s.totalTva)));
    if (s.totalTdt > 0) {
        colonne->addWidget(carteTotalTaxe(u"carteTdt"_s, cyanTdt, u"TDT COLLECTÉE"_s, TaxesPdf::libelleTdt(s),
                                          m(s.totalTdt)));
    }
    colonne->addStretch();
    return vue;
}

void TaxesTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _majLargeur();
}

void TaxesTab::_majLargeur()
{
    // With no detail container or no stats, there is nothing to lay out.
    if (!_detail || !_stats)
        return;
    // At 599 px the table is narrow; at 600 it is wide.
    const bool etroit = width() < largeurTableTaxes;
    // The table is rebuilt only when the width crosses the threshold, not on every resize.
    if (_etroit == etroit)
        return;
    _etroit = etroit;
    QLayout *detail = _detail->layout();
    // Calling takeAt(0) until it returns null empties the layout, deleting the old table widget
    // along with its item.
    while (QLayoutItem *ancien = detail->takeAt(0)) {
        delete ancien->widget();
        delete ancien;
    }
    // The table is drawn from the same TaxesPdf::chiffres as the full view, so a rebuild shows the
    // same figures.
    const StatTaxes chiffres = TaxesPdf::chiffres(*_stats);
    const auto m = [&chiffres](double valeur) { return montant(valeur, chiffres.devise); };
    detail->addWidget(tableTaxes(chiffres.services, m, etroit));
}

void TaxesTab::_occupe(BusyButton *enCours)
{
    // Given a button, that button turns busy and the other is disabled; given nullptr, both are
    // enabled and left not busy. A button that has not been built is skipped.
    for (BusyButton *b : {_imprimer, _exporter}) {
        if (!b)
            continue;
        if (b == enCours)
            b->setBusy(true);
        else
            b->setEnabled(enCours == nullptr);
        if (!enCours)
            b->setBusy(false);
    }
}

QCoro::Task<QString> TaxesTab::_getNomHotel()
{
    // A configuration that cannot be read leaves the document under the application's name.
    ParametresService parametres(_auth);
    std::optional<ConfigHotel> config;
    // Any exception from the read falls back the same way an unreadable configuration does, and so
    // does an empty hotel name.
    try {
        config = co_await parametres.lireConfig();
    } catch (...) {
        config.reset();
    }
    co_return config && !config->nom.isEmpty() ? config->nom : u"BIVORA"_s;
}

QCoro::Task<> TaxesTab::_imprimerPdf()
{
    if (!_stats)
        co_return;
    // The stats are copied so that a setStats during the awaits below cannot change the document
    // being built.
    const StatTaxes stats = *_stats;
    QPointer<TaxesTab> self(this);
    _occupe(_imprimer);
    const QString nom = co_await _getNomHotel();
    // The tab may have been deleted while the name was being read.
    if (!self)
        co_return;
    // When no PDF comes out, nothing is printed and the buttons are released.
    if (const std::optional<QByteArray> pdf = buildTaxesPdf(nom, stats, Clock::now().date())) {
        // The print dialog turns an event loop of its own, in which the tab may be deleted.
        PdfOutputActions::print(this, *_sortie, *pdf, TaxesPdf::nomDocument(stats));
        // If the tab was deleted, the coroutine ends here without touching its buttons.
        if (!self)
            co_return;
    }
    _occupe(nullptr);
}

QCoro::Task<> TaxesTab::_exporterPdf()
{
    if (!_stats)
        co_return;
    const StatTaxes stats = *_stats;
    QPointer<TaxesTab> self(this);
    _occupe(_exporter);
    const QString nom = co_await _getNomHotel();
    if (!self)
        co_return;
    // A period that is no date gives no document: the action ends without a preview.
    if (TaxesPdf::libellePeriode(stats.debut, stats.fin)) {
        // The builder holds its own copies of the name and stats and stamps the date of its own
        // run; a failed build gives an empty byte array.
        PdfBuilder constructeur = [nom, stats]() -> QCoro::Task<QByteArray> {
            co_return buildTaxesPdf(nom, stats, Clock::now().date()).value_or(QByteArray());
        };
        co_await ouvrirApercuPdf(this, std::move(constructeur), TaxesPdf::nomDocument(stats) + u".pdf"_s,
                                 u"Rapport des taxes"_s);
    }
    // The buttons are released only if the tab survived the preview.
    if (self)
        _occupe(nullptr);
}
