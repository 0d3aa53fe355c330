// What a user does on the main window and in forms, for the tests that drive screens as a user would.
#pragma once

#include "base/literals.h"
#include "screens/shell/app_menu_bar.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

// The line edit of the text or money field named name under parent, or nullptr.
inline QLineEdit *lineEditOf(const QWidget *parent, const QString &name)
{
    if (auto *field = parent->findChild<TextField *>(name))
        return field->lineEdit();
    if (auto *money = parent->findChild<MoneyField *>(name))
        return money->lineEdit();
    return nullptr;
}

// Chooses an entry of a drop-down of the main window's menu bar.
inline void chooseMenuEntry(const QWidget *mainWindow, const QString &menu, const QString &entry)
{
    auto *bar = mainWindow->findChild<AppMenuBar *>();
    QVERIFY(bar);
    for (int position = 0; position < bar->nombreMenus(); ++position) {
        if (bar->menu(position)->title() != menu)
            continue;
        for (QAction *action : bar->menu(position)->actions())
            if (action->text() == entry) {
                action->trigger();
                return;
            }
    }
    QFAIL(qPrintable(u"no entry "_s + menu + u" > "_s + entry));
}
