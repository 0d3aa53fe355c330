// The tab band of a module screen: white labels on the navy band, the current tab underlined in gold.
#include "screens/shell/module_tab_bar.h"

#include "widgets/app_theme.h"
#include "widgets/count_badge.h"
#include "widgets/material_icons.h"

#include <QHBoxLayout>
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
    setBadges(index, {{count, color}});
}

// The tab's counts live in one small row beside its label, since a tab takes one widget on each side.
void ModuleTabBar::setBadges(int index, const QList<std::pair<int, QColor>> &badges)
{
    if (index < 0 || index >= count())
        return;
    QWidget *rangee = tabButton(index, QTabBar::RightSide);
    if (!rangee) {
        rangee = new QWidget(this);
        rangee->setObjectName(u"badges"_s);
        auto *disposition = new QHBoxLayout(rangee);
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->setSpacing(4);
        setTabButton(index, QTabBar::RightSide, rangee);
    }
    QList<CountBadge *> pastilles = _pastilles(index);
    while (pastilles.size() < badges.size()) {
        auto *pastille = new CountBadge(badges.at(pastilles.size()).second, rangee);
        rangee->layout()->addWidget(pastille);
        pastilles.append(pastille);
    }
    for (qsizetype i = 0; i < pastilles.size(); ++i) {
        if (i < badges.size()) {
            pastilles.at(i)->setColor(badges.at(i).second);
            pastilles.at(i)->setCount(badges.at(i).first);
        } else {
            pastilles.at(i)->setCount(0);
        }
    }
    if (rangee->sizeHint() != rangee->size()) {
        rangee->adjustSize();
        // The tab keeps the width it had until its bar lays the tabs out again, which a change of
        // title does: without it a count that appears overlaps the label.
        setTabText(index, tabText(index));
    }
}

QList<CountBadge *> ModuleTabBar::_pastilles(int index) const
{
    const QWidget *rangee = tabButton(index, QTabBar::RightSide);
    return rangee ? rangee->findChildren<CountBadge *>(Qt::FindDirectChildrenOnly) : QList<CountBadge *>{};
}

int ModuleTabBar::badge(int index) const
{
    const QList<int> comptes = badges(index);
    return comptes.isEmpty() ? 0 : comptes.first();
}

QList<int> ModuleTabBar::badges(int index) const
{
    QList<int> comptes;
    for (const CountBadge *pastille : _pastilles(index))
        if (pastille->isVisibleTo(this))
            comptes.append(pastille->text().toInt());
    return comptes;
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
