// The tab band of a module screen: white labels on the navy band, the current tab underlined in gold.
#include "screens/shell/module_tab_bar.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr qreal epaisseurIndicateur = 3.0;

// The count of a tab: white bold figures on a pill of the tab's colour.
class PastilleOnglet : public QWidget
{
public:
    PastilleOnglet(int nombre, const QColor &couleur, QWidget *parent)
        : QWidget(parent)
        , _nombre(nombre)
        , _couleur(couleur)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(QString::number(nombre));
        QFont gras = font();
        gras.setBold(true);
        gras.setPointSizeF(gras.pointSizeF() * 0.8);
        setFont(gras);
        const QFontMetrics metrics(gras);
        setFixedSize(std::max(metrics.height() + 4, metrics.horizontalAdvance(texte()) + 10),
                     metrics.height() + 4);
    }

    int nombre() const { return _nombre; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_couleur);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setPen(AppTheme::current().onPrimary);
        p.drawText(rect(), Qt::AlignCenter, texte());
    }

private:
    QString texte() const { return QString::number(_nombre); }

    int _nombre;
    QColor _couleur;
};
} // namespace

ModuleTabBar::ModuleTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setObjectName(u"moduleTabBar"_s);
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setIconSize(QSize(18, 18));
    setFocusPolicy(Qt::TabFocus);
    AppTheme::makeNavigationTabs(this);
    AppTheme::follow(this, [this] { _colorerIcones(); });

    _animation.setDuration(220);
    _animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &valeur) {
        _indicateur = valeur.toRectF();
        update();
    });
    connect(this, &QTabBar::currentChanged, this, &ModuleTabBar::_glisserVers);
}

int ModuleTabBar::ajouterOnglet(const QString &titre, char16_t glyphe)
{
    _glyphes.append(glyphe);
    const int index = addTab(titre);
    _colorerIcones();
    return index;
}

void ModuleTabBar::setBadge(int index, int count, const QColor &color)
{
    if (index < 0 || index >= this->count())
        return;
    if (QWidget *ancienne = tabButton(index, QTabBar::RightSide)) {
        setTabButton(index, QTabBar::RightSide, nullptr);
        ancienne->deleteLater();
    }
    if (count > 0)
        setTabButton(index, QTabBar::RightSide, new PastilleOnglet(count, color, this));
}

int ModuleTabBar::badge(int index) const
{
    const auto *pastille = dynamic_cast<const PastilleOnglet *>(tabButton(index, QTabBar::RightSide));
    return pastille ? pastille->nombre() : 0;
}

void ModuleTabBar::_colorerIcones()
{
    for (int index = 0; index < count(); ++index) {
        const char16_t glyphe = _glyphes.value(index);
        if (glyphe)
            setTabIcon(index, MaterialIcons::icon(
                                  glyphe, index == currentIndex()
                                              ? AppTheme::current().onNavigation
                                              : AppTheme::current().ink(AppTheme::TextStyle::NavigationTab)));
    }
}

QRectF ModuleTabBar::_rectIndicateur(int index) const
{
    if (index < 0)
        return {};
    const QRect onglet = tabRect(index);
    return QRectF(onglet.left() + 8, onglet.bottom() + 1 - epaisseurIndicateur, onglet.width() - 16,
                  epaisseurIndicateur);
}

void ModuleTabBar::_glisserVers(int index)
{
    _colorerIcones();
    const QRectF cible = _rectIndicateur(index);
    if (!isVisible() || _indicateur.isNull()) {
        _animation.stop();
        _indicateur = cible;
        update();
        return;
    }
    _animation.stop();
    _animation.setStartValue(_indicateur);
    _animation.setEndValue(cible);
    _animation.start();
}

void ModuleTabBar::resizeEvent(QResizeEvent *event)
{
    QTabBar::resizeEvent(event);
    _animation.stop();
    _indicateur = _rectIndicateur(currentIndex());
}

void ModuleTabBar::paintEvent(QPaintEvent *event)
{
    QTabBar::paintEvent(event);
    if (_animation.state() != QAbstractAnimation::Running)
        _indicateur = _rectIndicateur(currentIndex()); // follows scrolling of the band
    if (_indicateur.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::current().gold);
    painter.drawRoundedRect(_indicateur, 1.5, 1.5);
}
