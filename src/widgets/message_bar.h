// The transient message bar at the foot of a window: one call from any widget tells the user an outcome.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <chrono>

class QLabel;
namespace Api {
struct Resultat;
}

class MessageBar : public QFrame
{
    Q_OBJECT

public:
    enum Kind
    {
        Success, // green
        Failure, // red
        Warning, // orange: an action cannot start for want of a choice or of linked data
        Neutral, // the toolkit's default dark grey
    };

    static constexpr std::chrono::milliseconds defaultDuration{4000};

    static QColor colorOf(Kind kind);

    // Shows text at the foot of the window that holds anyWidget, replacing the message already shown
    // there, and hides it after duration. Returns the bar (nullptr when anyWidget is null).
    static MessageBar *show(QWidget *anyWidget, const QString &text, Kind kind = Success,
                            std::chrono::milliseconds duration = defaultDuration);
    // The same with a colour of the caller's (the few places that want another green, red or grey).
    static MessageBar *show(QWidget *anyWidget, const QString &text, const QColor &background,
                            std::chrono::milliseconds duration = defaultDuration);
    using QFrame::show;

    // The outcome of an action, the one way to tell it: success in green, else failure in red. Use it
    // wherever an action ends in "green if it worked, red if not".
    static MessageBar *showOutcome(QWidget *anyWidget, bool succeeded, const QString &success,
                                   const QString &failure);
    // The same for a command's result: on failure the server's reason when it gave one, else failure.
    static MessageBar *showOutcome(QWidget *anyWidget, const Api::Resultat &result, const QString &success,
                                   const QString &failure);

    // The bar of the window that holds actions stands above them (a dialog's buttons), so that a message
    // never covers the buttons that answer it.
    static void keepClear(QWidget *actions);

    // The bar of the window that holds anyWidget while it shows a message, else nullptr.
    static MessageBar *current(const QWidget *anyWidget);

    QString text() const;
    QColor background() const { return _background; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MessageBar(QWidget *window);
    void display(const QString &text, const QColor &background, std::chrono::milliseconds duration);
    void place();

    QLabel *_label;
    QColor _background;
    QTimer _timer;
};
