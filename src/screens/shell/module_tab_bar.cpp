// The tab band of a module screen: white labels on the navy band, the current tab underlined in gold.
#include "screens/shell/module_tab_bar.h"

#include "widgets/app_theme.h"
#include "widgets/count_badge.h"
#include "widgets/material_icons.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
constexpr qreal epaisseurIndicateur = 3.0;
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

void ModuleTabBar::changerOnglet(int index, const QString &titre, char16_t glyphe)
{
    if (index < 0 || index >= count())
        return;
    _glyphes[index] = glyphe;
    setTabText(index, titre);
    _colorerIcones();
}

void ModuleTabBar::setBadge(int index, int count, const QColor &color)
{
    if (index < 0 || index >= this->count())
        return;
    auto *badge = qobject_cast<CountBadge *>(tabButton(index, QTabBar::RightSide));
    if (!badge) {
        badge = new CountBadge(color, this);
        setTabButton(index, QTabBar::RightSide, badge);
    }
    badge->setColor(color);
    badge->setCount(count);
}

int ModuleTabBar::badge(int index) const
{
    const auto *badge = qobject_cast<const CountBadge *>(tabButton(index, QTabBar::RightSide));
    return badge && badge->isVisibleTo(this) ? badge->text().toInt() : 0;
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
    // The chosen tab's label is bold, so the band's width changes with the choice: the band's layout
    // must ask again, or the bar shows its scroll arrows in a window wide enough for every tab.
    updateGeometry();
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
