// The tab band of a module screen: white labels on the navy band, the current tab underlined in gold.
#pragma once

#include <QList>
#include <QTabBar>
#include <QVariantAnimation>

class CountBadge;

class ModuleTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit ModuleTabBar(QWidget *parent = nullptr);

    // Adds a tab with a Material icon glyph (0 for none), white when selected and dimmed otherwise.
    int ajouterOnglet(const QString &titre, char16_t glyphe = 0);
    // A tab whose title follows the module's data (the restaurant's "Plan de salle" or "Service").
    void changerOnglet(int index, const QString &titre, char16_t glyphe);
    // A count after the tab's label, in white bold figures on a pill of color; none when count is 0.
    void setBadge(int index, int count, const QColor &color);
    // Several counts after the tab's label, side by side in the order given (the laundry's active and
    // ready orders); each shown only while above 0.
    void setBadges(int index, const QList<std::pair<int, QColor>> &badges);
    // The first count shown on the tab, 0 for none.
    int badge(int index) const;
    // Every count shown on the tab, in order.
    QList<int> badges(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _glisserVers(int index);
    void _colorerIcones();
    QRectF _rectIndicateur(int index) const;
    QList<CountBadge *> _pastilles(int index) const;

    QList<char16_t> _glyphes;
    QVariantAnimation _animation;
    QRectF _indicateur;
};
