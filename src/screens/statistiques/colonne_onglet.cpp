// The frame of a statistics tab.
#include "screens/statistiques/colonne_onglet.h"

#include "services/statistiques_service.h"
#include "widgets/app_theme.h"
#include "widgets/page_frame.h"

#include "widgets/material_icons.h"
#include "widgets/notice_box.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// What a card paints itself in the room its layout would give a widget of the same size and policy: a
// divider, an icon, a colour dot, a share bar. Placed as that widget would be, no larger than its maximum
// and in the middle of its cell, and clipped to it.
class Dessin : public QLayoutItem
{
public:
    using Peinture = std::function<void(QPainter &, const QRect &)>;

    Dessin(QSize taille, QSize maximum, Qt::Orientations etire, Peinture peinture)
        : _taille(taille)
        , _maximum(maximum)
        , _etire(etire)
        , _peinture(std::move(peinture))
    {}

    QSize sizeHint() const override { return _taille; }
    QSize minimumSize() const override { return _taille; }
    QSize maximumSize() const override { return _maximum; }
    Qt::Orientations expandingDirections() const override { return _etire; }
    void setGeometry(const QRect &cellule) override
    {
        const QSize s = cellule.size().boundedTo(_maximum);
        _geometrie = QRect(cellule.x() + (cellule.width() - s.width()) / 2,
                           cellule.y() + (cellule.height() - s.height()) / 2, s.width(), s.height());
    }
    QRect geometry() const override { return _geometrie; }
    bool isEmpty() const override { return false; }

    void peindre(QPainter &p) const
    {
        if (_geometrie.isEmpty())
            return;
        p.save();
        p.setClipRect(_geometrie, Qt::IntersectClip);
        p.translate(_geometrie.topLeft());
        _peinture(p, QRect(QPoint(0, 0), _geometrie.size()));
        p.restore();
    }

private:
    QSize _taille;
    QSize _maximum;
    Qt::Orientations _etire;
    Peinture _peinture;
    QRect _geometrie;
};

// A card that paints its marks over its ground, as the widgets they stand for would after it.
class CarteStat : public QFrame
{
public:
    ColonneOnglet::Dessins &dessins() { return _dessins; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        _dessins.peindre(this);
    }

private:
    ColonneOnglet::Dessins _dessins;
};

// A widget that paints a mark, for a card that does not paint its own.
class DessinSeul : public QWidget
{
public:
    DessinSeul(QSize taille, QSize maximum, QSizePolicy politique, Dessin::Peinture peinture)
        : _taille(taille)
        , _peinture(std::move(peinture))
    {
        setMinimumSize(taille);
        setMaximumSize(maximum);
        setSizePolicy(politique);
    }
    QSize sizeHint() const override { return _taille; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        _peinture(p, rect());
    }

private:
    QSize _taille;
    Dessin::Peinture _peinture;
};

// Adds a mark of the card to the layout: painted by the card when it is one of carte(), else by a widget.
template <typename Ajout>
void ajouterDessin(QFrame *carte, QSize taille, QSize maximum, Qt::Orientations etire,
                   ColonneOnglet::Dessins::Peinture peinture, const Ajout &ajout)
{
    if (auto *peinte = dynamic_cast<CarteStat *>(carte)) {
        ajout(peinte->dessins().ajouter(taille, maximum, etire, std::move(peinture)));
        return;
    }
    const QSizePolicy politique(etire & Qt::Horizontal ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                                etire & Qt::Vertical ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    ajout(new QWidgetItem(new DessinSeul(taille, maximum, politique, std::move(peinture))));
}

void peindrePastille(QPainter &p, const QRect &r, const QColor &couleur)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::readable(couleur));
    p.drawEllipse(r);
}
} // namespace

namespace ColonneOnglet {

QLayoutItem *Dessins::ajouter(QSize taille, QSize maximum, Qt::Orientations etire, Peinture peinture)
{
    auto *dessin = new Dessin(taille, maximum, etire, std::move(peinture));
    _rooms.append(dessin);
    return dessin;
}

QLayoutItem *Dessins::pastille(const QColor &couleur, int taille)
{
    return ajouter(QSize(taille, taille), QSize(taille, taille), {},
                   [couleur](QPainter &p, const QRect &r) { peindrePastille(p, r, couleur); });
}

void Dessins::peindre(QWidget *widget) const
{
    if (_rooms.isEmpty())
        return;
    QPainter p(widget);
    for (const QLayoutItem *room : _rooms)
        static_cast<const Dessin *>(room)->peindre(p);
}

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
    // As the theme's divider: one pixel high, across the layout, in the divider colour.
    ajouterDessin(
        carte, QSize(0, 1), QSize(QWIDGETSIZE_MAX, 1), {},
        [](QPainter &p, const QRect &r) { p.fillRect(r, AppTheme::current().border); },
        [layout](QLayoutItem *item) { layout->addItem(item); });
}

void icone(QFrame *carte, QGridLayout *layout, int ligne, int colonne, int lignes, int colonnes,
           char16_t glyphe, const QColor &couleur, int taille)
{
    // As an IconLabel of that colour.
    ajouterDessin(
        carte, QSize(taille, taille), QSize(taille, taille), {},
        [glyphe, couleur, taille](QPainter &p, const QRect &r) {
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setFont(MaterialIcons::font(taille));
            p.setPen(AppTheme::readable(couleur));
            p.drawText(r, Qt::AlignCenter, QString(QChar(glyphe)));
        },
        [=](QLayoutItem *item) { layout->addItem(item, ligne, colonne, lignes, colonnes); });
}

void pastille(QFrame *carte, QGridLayout *layout, int ligne, int colonne, const QColor &couleur, int taille)
{
    ajouterDessin(
        carte, QSize(taille, taille), QSize(taille, taille), {},
        [couleur](QPainter &p, const QRect &r) { peindrePastille(p, r, couleur); },
        [=](QLayoutItem *item) { layout->addItem(item, ligne, colonne); });
}

void barre(QFrame *carte, QGridLayout *layout, int ligne, int colonne, int colonnes, int hauteur,
           const Barre &dessin)
{
    ajouterDessin(
        carte, QSize(0, hauteur), QSize(QWIDGETSIZE_MAX, hauteur), Qt::Horizontal,
        [dessin](QPainter &p, const QRect &r) { dessin(p, r); },
        [=](QLayoutItem *item) { layout->addItem(item, ligne, colonne, 1, colonnes); });
}

QWidget *titre(const QString &texte)
{
    auto *label = new QLabel(texte);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::TitleMedium);
    return label;
}

NoticeBox *avisArrets()
{
    auto *avis = new NoticeBox(MaterialIcons::warningAmber, AppTheme::waiting());
    avis->setObjectName(u"arretsNonLus"_s);
    avis->setTitle(StatistiquesService::titreArretsNonLus());
    avis->hide();
    return avis;
}

void montrerArrets(NoticeBox *avis, const QStringList &caisses)
{
    avis->setText(StatistiquesService::avisArretsNonLus(caisses));
    avis->setVisible(!caisses.isEmpty());
}

} // namespace ColonneOnglet
