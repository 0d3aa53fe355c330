// The indicators tab of the statistics.
#include "screens/statistiques/kpi/kpi_tab.h"

#include "screens/statistiques/colonne_onglet.h"
#include "screens/statistiques/indicateurs.h"
#include "screens/statistiques/kpi/line_chart_card.h"
#include "screens/statistiques/legende_statistiques.h"
#include "widgets/app_theme.h"
#include "widgets/elided_label.h"
#include "widgets/material_icons.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
QString texteKpi(double v, KpiCard::Format format)
{
    return format == KpiCard::Format::Taux ? Indicateurs::pourcent(v) : Indicateurs::montant(v);
}

// The value as the card shows it, as a number: the rate with one decimal, the whole-unit amount.
double commeAffiche(double v, KpiCard::Format format)
{
    // A rate of 72.46 becomes 724.6, is rounded to 725 and divided back to 72.5, which is the
    // figure the card writes.
    return format == KpiCard::Format::Taux ? std::round(v * 10) / 10 : std::round(v);
}

double revparJour(const StatJour &j)
{
    // Lodging revenue excluding tax per room, and 0 when the hotel counts no room.
    return j.nbChambres < 1 ? 0.0 : j.revenuHebergementHt / j.nbChambres;
}

// The trend's badge: its text in a label whose left margin holds the arrow, painted there as an IconLabel
// beside the label would be; the label's tint is the badge's.
class BadgeTendance : public QLabel
{
public:
    BadgeTendance(const QString &texte, bool hausse)
        : QLabel(texte)
        , _fleche(hausse ? MaterialIcons::trendingUp : MaterialIcons::trendingDown)
        , _couleur(hausse ? AppTheme::positive() : AppTheme::negative())
    {
        // The left margin of 6 + 14 + 2 = 22 pixels leaves room for the arrow. The minimum height
        // keeps 2 pixels above and below the 14-pixel glyph.
        setContentsMargins(marge + cote + ecart, 2, marge, 2);
        setMinimumHeight(cote + 4);
    }

    const QColor &couleur() const { return _couleur; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner block ends this painter before QLabel::paintEvent opens its own painter on
            // the same widget.
            QPainter p(this);
            p.setRenderHint(QPainter::TextAntialiasing);
            // In the card's weight and slant, as the arrow's own widget would take them, not in the bold of
            // the label's text, which the painter would give whatever the icon's font leaves unset.
            QFont police = MaterialIcons::font(cote);
            const QFont autour = parentWidget() ? parentWidget()->font() : QApplication::font();
            police.setWeight(autour.weight());
            police.setItalic(autour.italic());
            p.setFont(police);
            p.setPen(AppTheme::readable(_couleur));
            const QRect texte = contentsRect();
            // The arrow sits in a 14-pixel square, 6 pixels from the left edge and centred on the
            // height of the text's area.
            p.drawText(QRect(marge, texte.top() + (texte.height() - cote) / 2, cote, cote), Qt::AlignCenter,
                       QString(QChar(_fleche)));
        }
        QLabel::paintEvent(event);
    }

private:
    static constexpr int cote = 14;
    static constexpr int marge = 6;
    static constexpr int ecart = 2;
    char16_t _fleche;
    QColor _couleur;
};

QString jourRecap(const StatJour &j)
{
    // The French locale gives French names for the day and month.
    const QLocale fr(QLocale::French, QLocale::France);
    // Rounded as a double: a count of rooms the server got wrong may not fit in an int once in percent.
    return u"%1 (%2%)"_s.arg(fr.toString(j.date, u"ddd d MMM"_s))
        .arg(QString::number(std::round(Indicateurs::tauxJour(j) * 100), 'f', 0));
}
} // namespace

KpiCard::KpiCard(const QString &libelleLarge, const QString &libelleEtroit, double valeur, double precedente,
                 Format format, char16_t icone, const QColor &accent, QWidget *parent)
    : QFrame(parent)
    , _libelleLarge(libelleLarge)
    , _libelleEtroit(libelleEtroit)
    , _libelle(new QLabel(libelleLarge))
    , _valeur(new ElidedLabel(texteKpi(valeur, format)))
{
    setObjectName(u"kpiCard"_s);
    AppTheme::makeCard(this);
    auto *haut = new QHBoxLayout;
    // The icon on its tinted square, painted by the card as a square holding an IconLabel would paint it:
    // the tint over the whole square, the glyph in the middle of its inner 20 pixels.
    constexpr int cote = 20;
    constexpr int marge = 6;
    // The item is at least 32 pixels square, 20 of icon plus 6 on each side, and may grow. The
    // card's paintEvent draws it through _dessins.
    haut->addItem(
        _dessins.ajouter(QSize(cote + 2 * marge, cote + 2 * marge), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                         {}, [icone, accent](QPainter &p, const QRect &r) {
                             p.fillRect(r, AppTheme::tint(accent, 0.12));
                             p.setRenderHint(QPainter::TextAntialiasing);
                             p.setFont(MaterialIcons::font(cote));
                             p.setPen(AppTheme::readable(accent));
                             p.drawText(QRect((r.width() - cote) / 2, (r.height() - cote) / 2, cote, cote),
                                        Qt::AlignCenter, QString(QChar(icone)));
                         }));
    haut->addStretch();
    // The trend compares the figures as shown, and keeps its sign (a negative revenue included); a figure
    // that does not add up has none.
    const double t = precedente > 0 ? Indicateurs::tendance(commeAffiche(valeur, format), precedente) : NAN;
    if (std::isfinite(t)) {
        // A trend of exactly 0 counts as a rise and takes the positive colour.
        _hausse = t >= 0;
        auto *badge = new BadgeTendance(Indicateurs::texteTendance(t), _hausse);
        _tendance = badge;
        _tendance->setObjectName(u"tendance"_s);
        AppTheme::setTint(badge, badge->couleur(), 0.12);
        AppTheme::setTextStyle(_tendance, AppTheme::TextStyle::SmallStrong);
        AppTheme::setInk(_tendance, badge->couleur());
        haut->addWidget(badge, 0, Qt::AlignTop);
        // The "Préc. : " line exists only together with the badge, so precedente() is empty
        // whenever tendance() is.
        _precedente = new QLabel(u"Préc. : "_s + texteKpi(precedente, format));
        _precedente->setObjectName(u"precedente"_s);
        AppTheme::setTextStyle(_precedente, AppTheme::TextStyle::Small);
        AppTheme::setInk(_precedente, &AppTheme::mutedText);
    }
    _libelle->setObjectName(u"libelle"_s);
    AppTheme::setTextStyle(_libelle, AppTheme::TextStyle::Caption);
    _valeur->setObjectName(u"valeur"_s);
    AppTheme::setTextStyle(_valeur, AppTheme::TextStyle::TitleLarge);
    _valeur->setShrinkToFit(0.7);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(12, 12, 12, 12);
    colonne->setSpacing(4);
    colonne->addLayout(haut);
    colonne->addWidget(_libelle);
    colonne->addWidget(_valeur);
    // Without a trend the column skips the line rather than holding an empty label.
    if (_precedente)
        colonne->addWidget(_precedente);
    colonne->addStretch();
}

void KpiCard::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    _dessins.peindre(this);
}

void KpiCard::setLarge(bool large)
{
    _libelle->setText(large ? _libelleLarge : _libelleEtroit);
}

QString KpiCard::libelle() const
{
    return _libelle->text();
}

QString KpiCard::valeur() const
{
    return _valeur->text();
}

QString KpiCard::tendance() const
{
    return _tendance ? _tendance->text() : QString();
}

QString KpiCard::precedente() const
{
    return _precedente ? _precedente->text() : QString();
}

KpiTab::KpiTab(const QList<StatJour> &periode, const QList<StatJour> &periodePrec, QWidget *parent)
    : QWidget(parent)
    , _grilleCartes(new QGridLayout)
{
    setObjectName(u"kpiTab"_s);
    using namespace StatJourListExt;
    const auto couleur = [](QStringView code) { return AppTheme::statistiqueColor(code); };
    // The order here fixes each card's place in the grid, which _placerCartes assigns by index.
    _cartes = {
        new KpiCard(u"Taux d'occupation"_s, u"Taux occup."_s, tauxOccupMoyen(periode) * 100,
                    tauxOccupMoyen(periodePrec) * 100, KpiCard::Format::Taux, MaterialIcons::percent,
                    couleur(u"occupation")),
        new KpiCard(u"ADR"_s, u"ADR"_s, adrMoyen(periode), adrMoyen(periodePrec), KpiCard::Format::Montant,
                    MaterialIcons::hotel, couleur(u"adr")),
        new KpiCard(u"RevPAR"_s, u"RevPAR"_s, revparMoyen(periode), revparMoyen(periodePrec),
                    KpiCard::Format::Montant, MaterialIcons::trendingUp, couleur(u"revpar")),
        new KpiCard(u"CA période"_s, u"CA période"_s, revenuTotal(periode), revenuTotal(periodePrec),
                    KpiCard::Format::Montant, MaterialIcons::payments, couleur(u"ca")),
    };
    _grilleCartes->setSpacing(12);

    // The occupancy scale is fixed at 0 to 100 with "%" in the tooltip. RevPAR is plotted in
    // thousands, and its top comes from its largest day.
    _occupation = new LineChartCard({u"Taux d'occupation (%)"_s,
                                     [](const StatJour &j) { return Indicateurs::tauxJour(j) * 100; },
                                     couleur(u"occupation"), u"%"_s, 1, 100.0},
                                    periode);
    _occupation->setObjectName(u"courbeOccupation"_s);
    _revpar = new LineChartCard(
        {u"RevPAR (FCFA)"_s, revparJour, couleur(u"revpar"), QString(), 1000, std::nullopt}, periode);
    _revpar->setObjectName(u"courbeRevpar"_s);

    // The recap: the hotel's rooms, the nights sold, the best and the weakest day of the period.
    QFrame *recap = ColonneOnglet::carte(u"recapitulatif"_s);
    // The lines are added to the vertical layout that the card is created with.
    auto *recapLayout = qobject_cast<QVBoxLayout *>(recap->layout());
    auto *recapTitre = new QLabel(u"Récapitulatif"_s);
    AppTheme::setTextStyle(recapTitre, AppTheme::TextStyle::CardTitle);
    recapLayout->addWidget(recapTitre);
    qint64 nuits = 0; // counts the server got wrong may add up beyond an int
    const StatJour *meilleur = nullptr;
    const StatJour *faible = nullptr;
    for (const StatJour &j : periode) {
        nuits += j.nbOccupees;
        // The later day wins a tie.
        if (!meilleur || Indicateurs::tauxJour(j) >= Indicateurs::tauxJour(*meilleur))
            meilleur = &j;
        if (!faible || Indicateurs::tauxJour(j) <= Indicateurs::tauxJour(*faible))
            faible = &j;
    }
    const QString tiret = u"–"_s;
    const std::array<std::tuple<QString, QString, QColor>, 4> lignes{{
        {u"Nb chambres total"_s, u"%1 chambres"_s.arg(periode.isEmpty() ? 0 : periode.first().nbChambres),
         QColor()},
        {u"Nuits vendues"_s, QString::number(nuits), QColor()},
        {u"Meilleur jour"_s, meilleur ? jourRecap(*meilleur) : tiret, AppTheme::positive()},
        {u"Jour le plus faible"_s, faible ? jourRecap(*faible) : tiret, AppTheme::negative()},
    }};
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const auto &[libelle, texte, encre] = lignes[i];
        // A rule goes between lines, never above the first.
        if (i > 0)
            ColonneOnglet::filet(recap, recapLayout);
        auto *ligne = new QHBoxLayout;
        auto *gauche = new QLabel(libelle);
        AppTheme::setTextStyle(gauche, AppTheme::TextStyle::BodyMedium);
        AppTheme::setInk(gauche, &AppTheme::mutedText);
        auto *droite = new QLabel(texte);
        AppTheme::setTextStyle(droite, AppTheme::TextStyle::Strong);
        if (encre.isValid())
            AppTheme::setInk(droite, encre);
        ligne->addWidget(gauche);
        ligne->addStretch();
        ligne->addWidget(droite);
        recapLayout->addLayout(ligne);
        // Each value label is kept under its line's text, which recap() looks up.
        _recap.append({libelle, droite});
    }

    QVBoxLayout *colonne = ColonneOnglet::creer(this);
    colonne->addLayout(_grilleCartes);
    colonne->addWidget(_occupation);
    colonne->addWidget(_revpar);
    colonne->addWidget(recap);
    colonne->addWidget(new LegendeStatistiques);
    colonne->addStretch();
    _placerCartes();
}

QString KpiTab::recap(const QString &libelle) const
{
    // Returns the first line whose label matches exactly, and an empty string if none does.
    for (const auto &[l, label] : _recap)
        if (l == libelle)
            return label->text();
    return {};
}

void KpiTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizing may move the window's width across 800 and change the layout.
    _placerCartes();
}

void KpiTab::_placerCartes()
{
    // The window's width decides, not the tab's. Above 800 there is one row of 4, otherwise 2 rows
    // of 2. _disposition starts at -1, so the constructor's call always lays out.
    const int disposition = window()->width() > largeurUneLigne ? 1 : 2;
    // An unchanged layout keeps the widgets where they are instead of moving them again on every
    // resize.
    if (disposition == _disposition)
        return;
    _disposition = disposition;
    for (KpiCard *carte : std::as_const(_cartes))
        _grilleCartes->removeWidget(carte);
    const int parLigne = disposition == 1 ? 4 : 2;
    for (int i = 0; i < _cartes.size(); ++i) {
        _cartes[i]->setLarge(disposition == 1);
        // With 2 per row, card 3 goes to row 1, column 1.
        _grilleCartes->addWidget(_cartes[i], i / parLigne, i % parLigne);
    }
    // In the two-column layout, columns 2 and 3 are empty, and a stretch of 0 keeps them from
    // taking width.
    for (int c = 0; c < 4; ++c)
        _grilleCartes->setColumnStretch(c, c < parLigne ? 1 : 0);
}
