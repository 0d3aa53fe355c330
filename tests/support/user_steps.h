// What a user does on the main window and in forms, for the tests that drive screens as a user would.
#pragma once

#include "base/literals.h"
#include "runner/test_registry.h"
#include "screens/shell/app_menu_bar.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTest>

// The line edit of the text or money field named name under parent, or the line edit of that name (a search
// field), or nullptr.
inline QLineEdit *lineEditOf(const QWidget *parent, const QString &name)
{
    if (auto *field = parent->findChild<TextField *>(name))
        return field->lineEdit();
    if (auto *money = parent->findChild<MoneyField *>(name))
        return money->lineEdit();
    return parent->findChild<QLineEdit *>(name);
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

// Types into a text or money field as a user does: the field's window active, the field focused, its text
// replaced key by key (accented letters included).
inline void typeAsUser(QWidget *parent, const QString &name, const QString &text)
{
    QLineEdit *edit = lineEditOf(parent, name);
    QVERIFY2(edit, qPrintable(name));
    // The user looks at the window of the field (a closed dialog may have left none active).
    edit->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(edit->window()));
    edit->setFocus();
    edit->selectAll();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Clicks a button that the user sees and may press, once it shows and is enabled (a user waits for a
// screen that is still loading before pressing its buttons).
inline void clickAsUser(QWidget *button)
{
    QVERIFY2(button, "no button");
    const QPointer<QWidget> watched(button);
    QVERIFY2(QTest::qWaitFor([&] { return !watched || (watched->isEnabled() && watched->isVisible()); },
                             BivoraTests::patienceMs) &&
                 watched,
             qPrintable(button->objectName()));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Clicks the tab at index of a tab bar.
inline void clickTab(QTabBar *bar, int index)
{
    QVERIFY(bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(bar->currentIndex(), index);
}

// Clicks the middle of the card at row of a card list.
inline void clickCard(QAbstractItemView *list, int row)
{
    QVERIFY(list && list->model()->rowCount() > row);
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// The modal dialog of that kind once it is open, or nullptr when none opens.
template <typename Dialog> Dialog *waitForModal()
{
    Dialog *dialog = nullptr;
    const bool open = QTest::qWaitFor(
        [&] {
            dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            return dialog != nullptr;
        },
        BivoraTests::patienceMs);
    return open ? dialog : nullptr;
}

// Picks date in the calendar that the button named button under parent opens, confirmed with Return.
inline void pickCalendarDate(QWidget *parent, const QString &button, QDate date)
{
    clickAsUser(parent->findChild<QWidget *>(button));
    auto *dialog = waitForModal<QDialog>();
    QVERIFY(dialog);
    auto *calendar = dialog->findChild<QCalendarWidget *>();
    calendar->setSelectedDate(date);
    auto *days = calendar->findChild<QAbstractItemView *>();
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
}

// Chooses the first item of a drop-down whose text contains text, as a user picks it from the list.
inline void chooseComboItem(QComboBox *combo, const QString &text)
{
    QVERIFY(combo && combo->isEnabled());
    const int index = combo->findText(text, Qt::MatchContains);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

// The row of a list whose text, as the list reads it out, starts with text; -1 when none does.
inline int rowStartingWith(const QAbstractItemView *list, const QString &text)
{
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (list->model()->index(row, 0).data().toString().startsWith(text))
            return row;
    return -1;
}
