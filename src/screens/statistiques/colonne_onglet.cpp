// The frame of a statistics tab.
#include "screens/statistiques/colonne_onglet.h"

#include "widgets/app_theme.h"
#include "widgets/page_frame.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
class PastilleStat : public QWidget
{
public:
    PastilleStat(const QColor &couleur, int taille)
        : _couleur(couleur)
    {
        setFixedSize(taille, taille);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::readable(_couleur));
        p.drawEllipse(rect());
    }

private:
    QColor _couleur;
};
} // namespace

namespace ColonneOnglet {

QVBoxLayout *creer(QWidget *onglet)
{
    auto *defilement = new QScrollArea;
    defilement->setObjectName(u"defilementOnglet"_s);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *contenu = new QWidget;
    AppTheme::setGround(contenu, AppTheme::Ground::Page);
    QVBoxLayout *colonne = PageFrame::column(contenu, PageFrame::Edges::Padded, 960);
    colonne->setSpacing(12);
    defilement->setWidget(contenu);
    // The content, page ground at least as large as the view, covers it whole: the view's own fill would
    // be painted over at once, a full-sized fill for nothing at every frame.
    defilement->viewport()->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(onglet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(defilement);
    return colonne;
}

QFrame *carte(const QString &nom)
{
    auto *carte = new QFrame;
    carte->setObjectName(nom);
    AppTheme::makeCard(carte);
    auto *layout = new QVBoxLayout(carte);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    return carte;
}

QWidget *titre(const QString &texte)
{
    auto *label = new QLabel(texte);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::TitleMedium);
    return label;
}

QWidget *pastille(const QColor &couleur, int taille)
{
    return new PastilleStat(couleur, taille);
}

} // namespace ColonneOnglet
