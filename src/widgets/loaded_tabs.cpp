// The pages of several tabs of a screen that all show what one load read.
#include "widgets/loaded_tabs.h"

#include "widgets/tab_page.h"

LoadedTabs::LoadedTabs(QList<std::function<QWidget *()>> views, std::function<void(bool silent)> reload,
                       QObject *parent)
    : QObject(parent)
{
    for (auto &make : views) {
        auto *page = new TabPage;
        // Discard means view() gives nullptr while the tab is hidden.
        auto *view = new LazyPage(std::move(make), LazyPage::WhenHidden::Discard);
        page->setContent(view);
        page->setLoader(reload);
        // F5 anywhere in the page, not only where the focus stands.
        page->addAction(page->refreshAction());
        _pages.append(page);
        _views.append(view);
    }
}

QWidget *LoadedTabs::view(int index) const
{
    return _views.at(index)->widget();
}

int LoadedTabs::start(bool silent)
{
    if (!silent)
        for (TabPage *page : std::as_const(_pages))
            page->setState(TabPage::State::Loading);
    // Each start bumps the counter, and a read whose ticket no longer matches is dropped by
    // isLatest.
    return ++_latest;
}

void LoadedTabs::showContent()
{
    for (TabPage *page : std::as_const(_pages))
        page->setState(TabPage::State::Content);
}

void LoadedTabs::showFailure(const QString &error, bool silent)
{
    // Silent over content: one message says it for all.
    if (silent && !_pages.isEmpty() && _pages.first()->state() == TabPage::State::Content) {
        _pages.first()->showFailure(error, true);
        return;
    }
    for (TabPage *page : std::as_const(_pages))
        page->showFailure(error, false);
}

void LoadedTabs::showOutcome(const QList<std::optional<QString>> &failures, bool silent)
{
    bool told = false;
    for (int i = 0; i < _pages.size(); ++i) {
        TabPage *page = _pages.at(i);
        // Pages beyond the end of failures count as having read well.
        const std::optional<QString> failure = i < failures.size() ? failures.at(i) : std::nullopt;
        if (!failure) {
            page->setState(TabPage::State::Content);
        } else if (silent && page->state() == TabPage::State::Content) {
            // told lets only the first silent failure over content show the message bar; later
            // ones keep their content quietly.
            if (!told)
                page->showFailure(*failure, true);
            told = true;
        } else {
            page->showFailure(*failure, false);
        }
    }
}

bool LoadedTabs::showsContent(int index) const
{
    // at() expects an index below count().
    return _pages.at(index)->state() == TabPage::State::Content;
}
