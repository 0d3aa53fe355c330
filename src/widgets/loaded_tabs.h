// The pages of several tabs of a screen that all show what one load read (the housekeeping lists, the
// leisure lists): each page holds its tab's view, made when the tab comes on screen and thrown away when
// it leaves, and all show the load's state together: loading, failed with "Réessayer", or the views.
// The screen runs its load itself and says how it went; a load started later wins.
//
//     _onglets = new LoadedTabs({[this] { return new ChambresGrid; }, …}, [this] { _charger(); }, this);
//     setPageOnglet(0, _onglets->page(0));
//     …
//     const int ticket = _onglets->start(silent);
//     … co_await the reads …
//     if (!_onglets->isLatest(ticket)) co_return;
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class LazyPage;
class QWidget;
class TabPage;

class LoadedTabs : public QObject
{
    Q_OBJECT

public:
    // reload: what "Réessayer" and the refresh action of any page run.
    LoadedTabs(QList<std::function<QWidget *()>> views, std::function<void()> reload,
               QObject *parent = nullptr);

    int count() const { return int(_pages.size()); }
    // The page to put under a tab (the tab's owner takes it).
    TabPage *page(int index) const { return _pages.at(index); }
    // The view of a tab while it is on screen, else nullptr.
    QWidget *view(int index) const;

    // A load starts: the loading state on every page unless silent. Returns its ticket.
    int start(bool silent);
    bool isLatest(int ticket) const { return ticket == _latest; }
    void showContent();
    // A read of the load failed: the failed state on every page, or, for a silent load over what the
    // pages show, the red message bar.
    void showFailure(const QString &error, bool silent);

private:
    QList<TabPage *> _pages;
    QList<LazyPage *> _views;
    int _latest = 0;
};
