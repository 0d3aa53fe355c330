// The tax recap box under the totals of the restaurant, leisure and laundry payment dialogs.
#include "widgets/recap_tva.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QColor orange(0xE6, 0x7E, 0x22);
const QColor orangeFonce(0xBA, 0x4A, 0x00);
} // namespace

// Lines are built before _conteneur runs, because it decides from _lignes whether the box is shown
// at all. _grille must exist first, because _ligne and _separateur add to it.
RecapTva::RecapTva(double montant, const ConfigHotel &hotel, bool hebergement,
                   std::optional<TvaResultat> resultat, QWidget *parent)
    : QFrame(parent)
    , _montant(montant)
    , _hotel(hotel)
    , _hebergement(hebergement)
{
    setObjectName(u"recap_tva"_s);
    _grille = new QGridLayout(this);
    // The figures the tickets print for the same sale, from the same rounding.
    if (resultat)
        _buildMultiTaux(TvaHelper::arrondir(*resultat, _hotel.servicesPrixTtc));
    else
        _buildTauxUnique();
    _conteneur();
}

bool RecapTva::_isRni() const
{
    return TvaHelper::regimeRni(_hotel);
}

void RecapTva::_buildMultiTaux(const TvaResultat &resultat)
{
    // Outside the RNI regime, or with no per-rate entries, no line is added, so _conteneur hides
    // the box.
    if (!_isRni() || resultat.parTaux.isEmpty())
        return;
    _ligne(u"Sous-total HT"_s, resultat.totalHt, Ton::SousTotal);
    for (const TvaTaux &entree : _trierTva(resultat.parTaux))
        _ligne(_labelTva(entree.taux), entree.montant, Ton::Tva);
    _separateur();
    _ligne(u"Total TTC"_s, resultat.totalTtc, Ton::Total);
}

void RecapTva::_buildTauxUnique()
{
    if (!_isRni())
        return;
    const double taux = _hebergement ? _hotel.tvaHebergement : _hotel.tvaAutres;
    // Written as a negation so that zero, negative and NaN rates all leave the box empty.
    if (!(taux > 0))
        return;
    const TvaResultat figures = TvaHelper::ventiler(_montant, taux, _hotel.servicesPrixTtc, true);
    _ligne(u"Sous-total HT"_s, figures.totalHt, Ton::SousTotal);
    _ligne(u"TVA ("_s + Formatters::taux(taux) + u" %)"_s,
           figures.parTaux.first().montant, Ton::Tva);
    _separateur();
    _ligne(u"Total TTC"_s, figures.totalTtc, Ton::Total);
}

QList<TvaTaux> RecapTva::_trierTva(QList<TvaTaux> parTaux)
{
    // Lowest rate first; entries with equal rates keep their order. For example, rates 20, 5.5, 10
    // are shown as 5.5, 10, 20.
    std::stable_sort(parTaux.begin(), parTaux.end(),
                     [](const TvaTaux &a, const TvaTaux &b) { return a.taux < b.taux; });
    return parTaux;
}

QString RecapTva::_labelTva(double taux)
{
    return u"TVA "_s + Formatters::taux(taux) + u" %"_s;
}

void RecapTva::_ligne(const QString &libelle, double montant, Ton ton)
{
    auto *gauche = new QLabel(libelle, this);
    auto *droite = new QLabel(Formatters::montant(montant), this);
    gauche->setObjectName(u"recap_tva_libelle"_s);
    droite->setObjectName(u"recap_tva_montant"_s);
    droite->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *label : {gauche, droite}) {
        QFont font = label->font();
        font.setPointSizeF(12);
        font.setBold(ton == Ton::Total);
        label->setFont(font);
    }
    // rowCount() is the next free row, so rows and the separator stack in the order they are
    // added.
    const int row = _grille->rowCount();
    _grille->addWidget(gauche, row, 0);
    _grille->addWidget(droite, row, 1);
    _lignes.append(LigneTva{gauche, droite, ton});
}

void RecapTva::_separateur()
{
    _trait = new QFrame(this);
    _trait->setFixedHeight(1);
    _grille->addWidget(_trait, _grille->rowCount(), 0, 1, 2);
}

void RecapTva::_conteneur()
{
    // _lignes is empty exactly when neither build method added a line.
    if (_lignes.isEmpty()) {
        // Nothing to tell: no box, and no room taken in the caller's layout.
        setFixedSize(0, 0);
        hide();
        return;
    }
    _grille->setContentsMargins(12, 8, 12, 8);
    _grille->setHorizontalSpacing(16);
    _grille->setVerticalSpacing(4);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Colours are only wired up for a box that shows something.
    AppTheme::follow(this, [this] { _appliquerCouleurs(); });
}

void RecapTva::_appliquerCouleurs()
{
    const bool sombre = AppTheme::current().darkMode;
    // _sombre starts empty, so the first call always styles the rows. Later calls return early
    // while the theme's darkness is unchanged, and styling an empty box is skipped entirely.
    if (_lignes.isEmpty() || _sombre == sombre)
        return;
    _sombre = sombre;
    const QColor gris = sombre ? QColor(0xB0, 0xB8, 0xC4) : QColor(0x6B, 0x72, 0x80);
    // Set a little apart from what stands above it: the top margin is part of the box's own frame.
    setStyleSheet(u"#recap_tva { background: rgba(230, 126, 34, 0.08);"
                  " border: 1px solid rgba(230, 126, 34, 0.45); border-radius: 8px;"
                  " margin-top: 8px; }"_s);
    for (const LigneTva &ligne : std::as_const(_lignes)) {
        // Sub-total rows are grey, tax rows orange and the total dark orange. Weight is set
        // separately in _ligne, which makes only Total rows bold.
        const QColor couleur = ligne.ton == Ton::SousTotal ? gris
                               : ligne.ton == Ton::Tva     ? orange
                                                           : orangeFonce;
        const QString style = u"color: %1; background: transparent;"_s.arg(couleur.name());
        ligne.libelle->setStyleSheet(style);
        ligne.valeur->setStyleSheet(style);
    }
    if (_trait)
        _trait->setStyleSheet(u"background: rgba(230, 126, 34, 0.35); border: none;"_s);
}
