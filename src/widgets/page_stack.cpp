// The root view's stack of full-screen pages: the root switch below, pages pushed above it.
#include "widgets/page_stack.h"

PageStack::PageStack(QWidget *parent) : QStackedWidget(parent) {}

void PageStack::push(QWidget *page)
{
    addWidget(page);
    setCurrentWidget(page);
}

void PageStack::pop()
{
    if (count() <= 1)
        return;
    QWidget *top = widget(count() - 1);
    removeWidget(top);
    top->deleteLater();
    setCurrentIndex(count() - 1);
}

void PageStack::popToRoot()
{
    while (count() > 1)
        pop();
}

PageStack *PageStack::of(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *stack = qobject_cast<PageStack *>(w))
            return stack;
    return nullptr;
}
