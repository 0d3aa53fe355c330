// A history tab: the records of a range of days with the money they took.
#include "widgets/historique_tab.h"

#include "base/clock.h"
#include "widgets/app_theme.h"
#include "widgets/page_frame.h"

#include <QBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

HistoriqueTab::HistoriqueTab(Textes textes, QWidget *parent)
    : QWidget(parent)
    , _textes(std::move(textes))
    , _periode(HistoriquePeriode::initiale(Clock::now().date()))
    , _barre(new HistoriquePeriodeBar(HistoriquePeriodeBar::raccourcisStandard(), this))
    , _page(new TabPage(this))
    , _cartes(new HistoriqueCartesModel(this))
{
    setObjectName(u"historiqueTab"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(_barre);
    colonne->addWidget(_page, 1);

    auto *contenu = new QWidget;
    QVBoxLayout *liste = PageFrame::column(contenu, PageFrame::Edges::Padded, 600);
    liste->setSpacing(8);
    _synthese = new HistoriqueSyntheseCard(_textes.icone, contenu);
    _compte = new QLabel(contenu);
    _compte->setObjectName(u"historiqueCompte"_s);
    AppTheme::setTextStyle(_compte, AppTheme::TextStyle::SmallStrong);
    AppTheme::setInk(_compte, &AppTheme::mutedText);
    liste->addWidget(_synthese);
    liste->addSpacing(4);
    liste->addWidget(_compte);
    liste->addWidget(new HistoriqueCartesView(_cartes, contenu), 1);
    _page->setContent(contenu);
    _page->setEmptyState(_textes.icone, _textes.vide);
    _page->setFailureTitle(u"Impossible de charger l'historique"_s);

    // The bar is handed the period at once; until then no shortcut is highlighted.
    _barre->setPeriode(_periode, Clock::now().date());
    connect(_barre, &HistoriquePeriodeBar::raccourciChoisi, this, &HistoriqueTab::appliquerRaccourci);
    connect(_barre, &HistoriquePeriodeBar::debutChoisi, this, &HistoriqueTab::choisirDebut);
    connect(_barre, &HistoriquePeriodeBar::finChoisi, this, &HistoriqueTab::choisirFin);
}

void HistoriqueTab::appliquerRaccourci(int jours)
{
    // Each change edits a copy and commits it through _changerPeriode, with today read at the
    // moment of the click; the same shortcut chosen twice loads again.
    HistoriquePeriode periode = _periode;
    periode.appliquerRaccourci(jours, Clock::now().date());
    _changerPeriode(periode);
}

void HistoriqueTab::choisirDebut(QDate date)
{
    HistoriquePeriode periode = _periode;
    periode.choisirDebut(date);
    _changerPeriode(periode);
}

void HistoriqueTab::choisirFin(QDate date)
{
    HistoriquePeriode periode = _periode;
    periode.choisirFin(date);
    _changerPeriode(periode);
}

void HistoriqueTab::_changerPeriode(const HistoriquePeriode &periode)
{
    _periode = periode;
    // The bar is repainted with the new range before the load starts.
    _barre->setPeriode(_periode, Clock::now().date());
    charger();
}

void HistoriqueTab::charger()
{
    _page->reload();
}

QString HistoriqueTab::compteTexte() const
{
    return _compte->text();
}

QString HistoriqueTab::erreurLecture()
{
    return u"La réponse du serveur n'a pas pu être lue."_s;
}

bool HistoriqueTab::afficher(const HistoriqueContenu &contenu)
{
    // An empty range shows only the empty state, whatever totals the server sent with it.
    if (contenu.nombre() == 0) {
        // The previous range's cards are dropped, and false reports that there is nothing to show.
        _cartes->setCartes(QList<HistoriqueCarte>());
        return false;
    }
    // Totals and count are only set for a range with records.
    _synthese->setTotaux(contenu.total, contenu.totaux);
    _compte->setText(QString::number(contenu.nombre()) + _textes.unite);
    // The same test as nombre() picks the cards, so the count and the list agree.
    if (contenu.fabrique.carte)
        _cartes->setCartes(contenu.fabrique);
    else
        _cartes->setCartes(contenu.cartes);
    return true;
}
