// What a user does on a settings catalogue: presses a card's button, answers the question before a
// delete, types into a dialog's field; and what comes back: the message bar's text, a save's body.
#pragma once

#include "base/literals.h"
#include "support/fake_server.h"
#include "support/screen_checks.h"
#include "support/user_steps.h"
#include "widgets/card_delegate.h"
#include "widgets/message_bar.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

// Presses the button id ("modifier", "supprimer", "dispo") of the card at row of the view, with the
// mouse, as a user would; false when the card or its button is not on screen.
inline bool pressCardButton(CardListView *view, int row, const QString &id)
{
    const QModelIndex index = view->model()->index(row, 0);
    auto *delegate = qobject_cast<CardDelegate *>(view->itemDelegate());
    if (!index.isValid() || !delegate)
        return false;
    view->scrollTo(index);
    const int inset = CardDelegate::margin + CardDelegate::padding;
    const QRect inner = view->visualRect(index).adjusted(inset, inset, -inset, -inset);
    for (const CardDelegate::Button &b : delegate->buttons(inner, index))
        if (b.id == id) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, b.rect.center());
            return true;
        }
    return false;
}

// The button id of the card at row, as painted now (its rect, whether it is on and pressable).
inline std::optional<CardDelegate::Button> cardButton(CardListView *view, int row, const QString &id)
{
    const QModelIndex index = view->model()->index(row, 0);
    auto *delegate = qobject_cast<CardDelegate *>(view->itemDelegate());
    if (!index.isValid() || !delegate)
        return std::nullopt;
    const int inset = CardDelegate::margin + CardDelegate::padding;
    const QRect inner = view->visualRect(index).adjusted(inset, inset, -inset, -inset);
    for (const CardDelegate::Button &b : delegate->buttons(inner, index))
        if (b.id == id)
            return b;
    return std::nullopt;
}

// The dialog of that kind open over parent, or nullptr.
template <typename Dialog> Dialog *openDialog(const QWidget *parent)
{
    auto *d = parent->findChild<Dialog *>();
    return d && d->isVisible() ? d : nullptr;
}

// The next question asked (a modal box) is answered: yes presses its coloured action, else "Annuler".
inline void answerNextQuestion(bool yes)
{
    QTimer::singleShot(0, [yes] {
        if (QWidget *box = QApplication::activeModalWidget())
            if (auto *b = box->findChild<QPushButton *>(yes ? u"confirmer"_s : u"annuler"_s))
                b->click();
    });
}

// As typed: the text changes and the field tells it was edited.
inline void typeInto(QWidget *parent, const QString &name, const QString &text)
{
    QLineEdit *edit = lineEditOf(parent, name);
    QVERIFY2(edit, qPrintable(name));
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Character by character, through the field's own input filter, as typed or pasted (accents included,
// which QTest cannot type).
inline void typeKeys(QWidget *parent, const QString &name, const QString &text)
{
    QLineEdit *edit = lineEditOf(parent, name);
    QVERIFY2(edit, qPrintable(name));
    edit->clear();
    for (QChar c : text)
        edit->insert(QString(c));
}

// The text of the message bar shown over the window of any, or an empty text.
inline QString messageBarText(QWidget *any)
{
    return messageShown(any);
}

// The count in the badge after the title of a bar's tab, or an empty text when none shows.
inline QString tabCount(const QTabBar *bar, int index)
{
    const auto *badge = qobject_cast<const QLabel *>(bar->tabButton(index, QTabBar::RightSide));
    return badge && badge->isVisibleTo(bar) ? badge->text() : QString();
}

// The raw body of the last request to script, exactly as sent.
inline QByteArray lastBody(const FakeServer &server, const QString &script)
{
    const auto requests = server.requestsTo(script);
    return requests.isEmpty() ? QByteArray() : requests.last().body;
}
