// The frame of a statistics tab.
#include "screens/statistiques/colonne_onglet.h"

#include "widgets/app_theme.h"
#include "widgets/page_frame.h"

#include <QFrame>
#include <QLabel>
#include <QList>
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

// A divider's room in a card's layout: one pixel high across the layout's width, laid out as the divider
// widget would be (spacing included), painted by the card.
class Filet : public QLayoutItem
{
public:
    QSize sizeHint() const override { return {0, 1}; }
    QSize minimumSize() const override { return {0, 1}; }
    QSize maximumSize() const override { return {QWIDGETSIZE_MAX, 1}; }
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect &rect) override { _geometrie = rect; }
    QRect geometry() const override { return _geometrie; }
    bool isEmpty() const override { return false; }

private:
    QRect _geometrie;
};

// A card that paints its dividers over its ground, in the colour the theme gives divider widgets.
class CarteStat : public QFrame
{
public:
    void ajouter(const Filet *filet) { _filets.append(filet); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        if (_filets.isEmpty())
            return;
        QPainter p(this);
        for (const Filet *filet : std::as_const(_filets))
            p.fillRect(filet->geometry(), AppTheme::current().border);
    }

private:
    // Owned by the card's layouts, which live as long as the card.
    QList<const Filet *> _filets;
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
    auto *carte = new CarteStat;
    carte->setObjectName(nom);
    AppTheme::makeCard(carte);
    auto *layout = new QVBoxLayout(carte);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    return carte;
}

void filet(QFrame *carte, QBoxLayout *layout)
{
    auto *peinte = dynamic_cast<CarteStat *>(carte);
    if (!peinte) { // a card of another making keeps the divider widget
        layout->addWidget(AppTheme::divider(Qt::Horizontal));
        return;
    }
    auto *filet = new Filet;
    layout->addItem(filet);
    peinte->ajouter(filet);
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
