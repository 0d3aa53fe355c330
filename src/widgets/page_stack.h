// The root view's stack of full-screen pages: the root switch below, pages pushed above it.
#pragma once

#include <QStackedWidget>

class PageStack : public QStackedWidget
{
    Q_OBJECT

public:
    explicit PageStack(QWidget *parent = nullptr);

    // Shows page above everything; the stack takes ownership.
    void push(QWidget *page);
    // Removes the top page (the root page stays).
    void pop();
    // Removes every page above the first one, so the root view shows what the session decides.
    void popToRoot();

    // The stack that hosts widget, or nullptr when it is shown outside one.
    static PageStack *of(const QWidget *widget);
};
