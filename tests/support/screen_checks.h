// What a screen test reads off a screen, and how it answers a question the screen asks.
#pragma once

#include "base/literals.h"
#include "support/record_ids.h"
#include "widgets/message_bar.h"
#include "widgets/notice_box.h"

#include <QApplication>
#include <QList>
#include <QPushButton>
#include <QTimer>

// The text of the message bar of the window that holds widget; empty while none shows.
inline QString messageShown(const QWidget *widget)
{
    const MessageBar *bar = MessageBar::current(widget);
    return bar ? bar->text() : QString();
}

// The same with its colour first: "vert|…" for a success, "rouge|…" for a failure, "orange|…" for a warning
// (what the server holds said as it is, neither), "?|…" for another; empty when none shows.
inline QString messageColoured(const QWidget *widget)
{
    const MessageBar *bar = MessageBar::current(widget);
    if (!bar)
        return QString();
    const std::pair<MessageBar::Kind, const char *> colours[] = {
        {MessageBar::Success, "vert"}, {MessageBar::Failure, "rouge"}, {MessageBar::Warning, "orange"}};
    for (const auto &[kind, colour] : colours)
        if (bar->background() == MessageBar::colorOf(kind))
            return QString::fromLatin1(colour) + u'|' + bar->text();
    return QStringLiteral("?|") + bar->text();
}

// The box in which a form says that a list it needs could not be read (NoticeBox::readFailure, named
// name), while it shows; nullptr when it does not. Its title says which read, its text why.
inline NoticeBox *readFailureShown(const QWidget *parent, const QString &name)
{
    auto *box = parent->findChild<NoticeBox *>(name);
    return box && box->isVisible() ? box : nullptr;
}

// Answers the next confirmation once it is open: with its action ("confirmer") or "Annuler"; for a question
// answered later (Confirmation's second form, "oui" or "non"), the one on show.
inline void answerNextConfirmation(bool yes)
{
    QTimer::singleShot(0, [yes] {
        QWidget *boite = QApplication::activeModalWidget();
        if (auto *b =
                boite ? boite->findChild<QPushButton *>(yes ? u"confirmer"_s : u"annuler"_s) : nullptr) {
            b->click();
            return;
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"confirmation"_s && w->isVisible())
                if (auto *b = w->findChild<QPushButton *>(yes ? u"oui"_s : u"non"_s)) {
                    b->click();
                    return;
                }
    });
}

// What a dialog says, in orange, once an earlier attempt of the same guest was found in place of the write
// entered and the guest's records were read again (messageColoured gives shown): it names the earlier
// attempt (or says it was not recorded) and ends with what the read showed.
inline bool ditApresRelecture(const QString &shown, const QString &anterieure, const QString &relu)
{
    return shown.startsWith(u"orange|"_s) && shown.contains(anterieure) && shown.endsWith(relu);
}
