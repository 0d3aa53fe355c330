// The revenue tab of the statistics.
#include "screens/statistiques/revenus/revenus_tab.h"

#include "screens/statistiques/colonne_onglet.h"
#include "screens/statistiques/graphique_stat.h"
#include "screens/statistiques/indicateurs.h"
#include "screens/statistiques/legende_statistiques.h"
#include "screens/statistiques/revenus/bar_chart_ca.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/notice_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// The ring's radii, in pixels of its 130-pixel square: a section's outer edge, the one under the pointer
// standing out beyond it, and the hole.
constexpr double rayonSection = 56;
// The hovered radius stays within the 65-pixel half of the square, so a section pushed 8 px
// outward is not clipped.
constexpr double rayonSurvole = 64;
constexpr double rayonTrou = 30;
constexpr double carrePie = 130;
// A section narrower than this carries no text.
constexpr double partLisible = 0.08;

// A department's share as a thin bar on a grey track, painted in r.
void peindrePart(QPainter &p, const QRect &r, double part, const QColor &couleur)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Using half the height as the corner radius rounds both ends of the track and of the fill
    // into full semicircles.
    const qreal rayon = r.height() / 2.0;
    p.setBrush(AppTheme::current().border);
    p.drawRoundedRect(r, rayon, rayon);
    // The fill covers part of the track's width, e.g. 0.25 of a 200 px track is 50 px. At 0 only
    // the grey track is drawn.
    if (part > 0) {
        p.setBrush(AppTheme::readable(couleur));
        p.drawRoundedRect(QRectF(r.x(), r.y(), r.width() * part, r.height()), rayon, rayon);
    }
}

QLabel *texteRevenus(const QString &texte, AppTheme::TextStyle style, const QString &nom = {})
{
    auto *label = new QLabel(texte);
    label->setObjectName(nom);
    AppTheme::setTextStyle(label, style);
    return label;
}
} // namespace

// Restaurant and bar revenues are summed into one department, so seven revenue totals give six
// rows, each with its label, amount, theme colour and icon.
QList<RevenuDept> RevenusTab::departements(const QList<StatJour> &jours)
{
    using namespace StatJourListExt;
    const auto c = [](QStringView code) { return AppTheme::statistiqueColor(code); };
    return {
        {u"Hébergement"_s, revenuHebrgTotal(jours), c(u"hebergement"), MaterialIcons::hotel},
        {u"Salle de Conférence"_s, revenuSalleConfTotal(jours), c(u"salle_conference"),
         MaterialIcons::meetingRoom},
        {u"Restaurant & Bar"_s, revenuRestoTotal(jours) + revenuBarTotal(jours), c(u"restaurant"),
         MaterialIcons::restaurant},
        {u"Piscine"_s, revenuPiscineTotal(jours), c(u"piscine"), MaterialIcons::pool},
        {u"Loisirs"_s, revenuLoisirTotal(jours), c(u"loisirs"), MaterialIcons::sportsEsports},
        {u"Pressing"_s, revenuPressingTotal(jours), c(u"pressing"), MaterialIcons::localLaundryService},
    };
}

double RevenusTab::part(double montant, double total)
{
    // A total of 0 or less gives 0 rather than a division, 250 of 1000 gives 0.25, and a result
    // that is not finite also becomes 0.
    const double p = total > 0 ? montant / total : 0.0;
    return std::isfinite(p) ? p : 0.0;
}

RevenusTab::RevenusTab(const QList<StatJour> &periode, const QStringList &arretsNonLus, QWidget *parent)
    : QWidget(parent)
    , _depts(departements(periode))
{
    setObjectName(u"revenusTab"_s);
    const double total = StatJourListExt::revenuTotal(periode);
    const qsizetype jours = periode.size();

    // The header: the period's total and its mean per day received.
    QFrame *entete = ColonneOnglet::carte(u"enteteRevenus"_s);
    auto *enteteLigne = new QHBoxLayout;
    auto *gauche = new QVBoxLayout;
    gauche->addWidget(texteRevenus(u"Chiffre d'affaires total"_s, AppTheme::TextStyle::Caption));
    _total = texteRevenus(Indicateurs::montant(total), AppTheme::TextStyle::TitleLarge, u"total"_s);
    gauche->addWidget(_total);
    _nbJours = texteRevenus(u"%1 jour(s)"_s.arg(jours), AppTheme::TextStyle::Caption, u"nbJours"_s);
    gauche->addWidget(_nbJours);
    auto *droite = new QVBoxLayout;
    droite->addWidget(texteRevenus(u"Moy. / jour"_s, AppTheme::TextStyle::Caption), 0, Qt::AlignRight);
    // The mean divides by the row count, not by calendar days: 3000 over 30 rows gives 100, and no
    // rows give 0.
    _moyenne = texteRevenus(Indicateurs::montant(jours > 0 ? total / double(jours) : 0),
                            AppTheme::TextStyle::TitleMedium, u"moyenne"_s);
    droite->addWidget(_moyenne, 0, Qt::AlignRight);
    droite->addStretch();
    enteteLigne->addLayout(gauche, 1);
    enteteLigne->addLayout(droite);
    qobject_cast<QVBoxLayout *>(entete->layout())->addLayout(enteteLigne);

    // The ring and its legend.
    QFrame *repartition = ColonneOnglet::carte(u"repartition"_s);
    auto *repartitionLigne = new QHBoxLayout;
    QList<AnneauStat::Section> sections;
    for (const RevenuDept &d : std::as_const(_depts)) {
        // Each section's value is floored at 0. Its text is the share rounded to a whole percent,
        // shown only from 8%: 0.079 shows nothing and 0.639 shows 64%.
        const double p = part(d.montant, total);
        sections.append(
            {std::max(0.0, d.montant), d.couleur,
             p >= partLisible ? u"%1%"_s.arg(QString::number(std::round(p * 100), 'f', 0)) : QString()});
    }
    _anneau = new AnneauStat(std::move(sections), int(carrePie), rayonSection, rayonSurvole, rayonTrou);
    _anneau->setObjectName(u"anneau"_s);
    // Hovering goes through survoler, so the recorded section and the ring's highlight agree.
    _anneau->setSurvol([this](std::optional<int> section) { survoler(section); });
    repartitionLigne->addWidget(_anneau);
    auto *legende = new QGridLayout;
    legende->setVerticalSpacing(4);
    // Row i holds the department's dot, name and share; column 1 stretches, so the shares sit
    // against the right edge.
    for (int i = 0; i < _depts.size(); ++i) {
        const RevenuDept &d = _depts.at(i);
        ColonneOnglet::pastille(repartition, legende, i, 0, d.couleur, 8);
        legende->addWidget(texteRevenus(d.label, AppTheme::TextStyle::Small), i, 1);
        auto *p = texteRevenus(Indicateurs::pourcent(part(d.montant, total) * 100),
                               AppTheme::TextStyle::SmallStrong);
        AppTheme::setInk(p, d.couleur);
        legende->addWidget(p, i, 2, Qt::AlignRight);
        // The labels are kept in department order so that partsLegende can read them back.
        _partsLegende.append(p);
    }
    legende->setColumnStretch(1, 1);
    repartitionLigne->addLayout(legende, 1);
    qobject_cast<QVBoxLayout *>(repartition->layout())->addLayout(repartitionLigne);

    // The list: each department's amount over the bar of its share.
    QFrame *liste = ColonneOnglet::carte(u"listeDepartements"_s);
    auto *listeLayout = qobject_cast<QVBoxLayout *>(liste->layout());
    for (int i = 0; i < _depts.size(); ++i) {
        const RevenuDept &d = _depts.at(i);
        // Separators go between rows only, with none above the first.
        if (i > 0)
            ColonneOnglet::filet(liste, listeLayout);
        auto *ligne = new QGridLayout;
        ligne->setHorizontalSpacing(10);
        ColonneOnglet::icone(liste, ligne, 0, 0, 2, 1, d.icone, d.couleur, 20);
        ligne->addWidget(texteRevenus(d.label, AppTheme::TextStyle::BodyMedium), 0, 1);
        auto *montant = texteRevenus(Indicateurs::montant(d.montant), AppTheme::TextStyle::Strong);
        AppTheme::setInk(montant, d.couleur);
        ligne->addWidget(montant, 0, 2, Qt::AlignRight);
        // The share is clamped to 0..1 for the bar only: a negative amount draws an empty track
        // and a share above 1 a full one, while the amount label keeps the raw figure.
        const double partBarre = std::clamp(part(d.montant, total), 0.0, 1.0);
        // The painter keeps its own copies of the share and colour, so each repaint draws the
        // values computed here.
        ColonneOnglet::barre(liste, ligne, 1, 1, 2, 5,
                             [partBarre, couleur = d.couleur](QPainter &p, const QRect &r) {
                                 peindrePart(p, r, partBarre, couleur);
                             });
        ligne->setColumnStretch(1, 1);
        listeLayout->addLayout(ligne);
        _montantsListe.append(montant);
    }

    // The chart receives the whole period and groups it into weeks itself beyond 30 rows.
    _evolution = new BarChartCA(periode);

    // The column order sets the page: notice, header, split title, ring card, list, evolution
    // title, chart, glossary, then a stretch that pushes them all up.
    QVBoxLayout *colonne = ColonneOnglet::creer(this);
    NoticeBox *avis = ColonneOnglet::avisArrets();
    colonne->addWidget(avis);
    ColonneOnglet::montrerArrets(avis, arretsNonLus);
    colonne->addWidget(entete);
    colonne->addWidget(ColonneOnglet::titre(u"Répartition par département"_s));
    colonne->addWidget(repartition);
    colonne->addWidget(liste);
    colonne->addWidget(ColonneOnglet::titre(u"Évolution du chiffre d'affaires"_s));
    colonne->addWidget(_evolution);
    colonne->addWidget(new LegendeStatistiques);
    colonne->addStretch();
}

// nullopt clears both the record and the ring's highlight.
void RevenusTab::survoler(std::optional<int> section)
{
    _survolee = section;
    _anneau->setSurvolee(section);
}

// These accessors return the labels' texts, already formatted as shown on screen.
QString RevenusTab::total() const
{
    return _total->text();
}

QString RevenusTab::moyenne() const
{
    return _moyenne->text();
}

QString RevenusTab::nbJours() const
{
    return _nbJours->text();
}

// One entry per department, six in all, in departements() order.
QStringList RevenusTab::partsLegende() const
{
    QStringList parts;
    for (QLabel *l : _partsLegende)
        parts.append(l->text());
    return parts;
}

QStringList RevenusTab::montantsListe() const
{
    QStringList montants;
    for (QLabel *l : _montantsListe)
        montants.append(l->text());
    return montants;
}
