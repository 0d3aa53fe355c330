// The pages of several tabs of a screen that all show what one load read (the housekeeping lists, the
// leisure lists): each page holds its tab's view, made when the tab comes on screen and thrown away when
// it leaves, and all show the load's state together: loading, failed with "Réessayer", or the views.
// The screen runs its load itself and says how it went; a load started later wins. When each tab shows
// reads of its own, the screen reads each on its own (Api::checkedReadOrError) and says, tab by tab, how
// its reads went (showOutcome): one failed read fails only the tabs that show it.
//
//     _onglets = new LoadedTabs({[this] { return new ChambresGrid; }, …}, [this] { _charger(); }, this);
//     setPageOnglet(0, _onglets->page(0));
//     …
//     const int ticket = _onglets->start(silent);
//     const std::optional<Lecture> lu = co_await _onglets->lire<Lecture>(ticket, silent, [&] { return …; });
//     if (!self || !lu) co_return; // failed (the pages say so), or a later load started
#pragma once

#include "services/api_client.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

class LazyPage;
class QWidget;
class TabPage;

class LoadedTabs : public QObject
{
    Q_OBJECT

public:
    // reload: what "Réessayer" and the refresh action of any page run (silent false), and a quiet read
    // again (silent true: a write left unknown that the last load settled as recorded).
    LoadedTabs(QList<std::function<QWidget *()>> views, std::function<void(bool silent)> reload,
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

    // The outcome of a load, page by page: failures holds, for each page, what went wrong with one of the
    // reads it shows (nothing when they all went well). A page whose reads went well shows its view; one
    // whose read failed shows the failed state with "Réessayer", or, for a silent load over what it
    // shows, keeps it while the red message bar says why (once for all the pages).
    void showOutcome(const QList<std::optional<QString>> &failures, bool silent);
    // Whether the page shows its view (its last load went well, or failed silently over it).
    bool showsContent(int index) const;

    // Awaits the reads that start() begins, all under one watch, for the load of ticket: their value
    // when this load is still the latest and every read went well. When one failed, or its rows could
    // not be read (an aggregate's list throws), the pages show the failure with its reason and nothing
    // comes back; nothing either once a later load has started or the pages are gone.
    template <typename T>
    QCoro::Task<std::optional<T>> lire(int ticket, bool silent, std::function<QCoro::Task<T>()> start);

private:
    QList<TabPage *> _pages;
    QList<LazyPage *> _views;
    int _latest = 0;
};

template <typename T>
QCoro::Task<std::optional<T>> LoadedTabs::lire(int ticket, bool silent, std::function<QCoro::Task<T>()> start)
{
    const auto watch = std::make_shared<Api::ReadWatch>();
    QCoro::Task<T> lecture = Api::underWatch(watch, std::move(start));
    QPointer<LoadedTabs> self(this);
    std::optional<T> lu;
    QString erreur;
    try {
        lu = co_await std::move(lecture);
    } catch (const std::exception &e) {
        erreur = QString::fromUtf8(e.what());
    }
    if (!self || !isLatest(ticket))
        co_return std::nullopt;
    if (erreur.isEmpty() && watch->failed)
        erreur = watch->error;
    if (!erreur.isEmpty()) {
        showFailure(erreur, silent);
        co_return std::nullopt;
    }
    co_return lu;
}
