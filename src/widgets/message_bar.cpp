// The transient message bar at the foot of a window: one call from any widget tells the user an outcome.
#include "widgets/message_bar.h"

#include "base/clock.h"
#include "services/api_client.h"
#include "widgets/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// place() takes this gap from both sides of the width and from the bottom of the window, and half
// of it (8 px) is the gap left above a widget marked by keepClear().
constexpr int margin = 16; // from the window's edges
// Upper bound of the bar's width. Below it the bar spans the window less two margins, but it is
// never narrower than 120 px, even in a window narrower than that.
constexpr int maxWidth = 640;
// The constructor, the stylesheet selector in display() and the lookups in show() and current()
// all use this name, so they must agree for a window's one bar to be found again.
const auto barName = u"messageBar"_s;
// Dynamic property that keepClear() sets and place() reads on each placement.
constexpr const char *floorProperty = "messageBarFloor";
} // namespace

// The colour is read from the theme current at call time, so a bar keeps the colour it was shown
// with. Neutral, and any value outside the enum, falls through to the neutral colour.
QColor MessageBar::colorOf(Kind kind)
{
    const AppTheme &theme = AppTheme::current();
    switch (kind) {
    case Success:
        return theme.success;
    case Failure:
        return theme.failure;
    case Warning:
        return theme.warning;
    case Neutral:
        break;
    }
    return theme.neutral;
}

// Private: only show() creates a bar, as a direct child of the window, and then reuses it for
// every later message in that window.
MessageBar::MessageBar(QWidget *window)
    : QFrame(window)
    , _label(new QLabel(this))
{
    setObjectName(barName);
    // Without this attribute a QFrame subclass does not paint the background its stylesheet sets.
    setAttribute(Qt::WA_StyledBackground);
    _label->setObjectName(u"messageBarText"_s);
    _label->setWordWrap(true);
    // Plain text, so that a server's reason containing markup is shown as written.
    _label->setTextFormat(Qt::PlainText);
    _label->setTextInteractionFlags(Qt::NoTextInteraction);
    AppTheme::setTextStyle(_label, AppTheme::TextStyle::MessageText);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(_label);
    _timer.setSingleShot(true);
    // A single-shot timer: each display() restarts it, so a new message gets its full duration
    // instead of the time left over from the previous one.
    connect(&_timer, &QTimer::timeout, this, &QWidget::hide);
    // Watching the window lets the bar re-place itself on resize and stay above widgets added
    // later.
    window->installEventFilter(this);
    // Starts hidden, so current() reports no bar until a message is displayed.
    QFrame::hide();
}

MessageBar *MessageBar::showOutcome(QWidget *anyWidget, bool succeeded, const QString &success,
                                    const QString &failure)
{
    return show(anyWidget, succeeded ? success : failure, succeeded ? Success : Failure);
}

MessageBar *MessageBar::showOutcome(QWidget *anyWidget, const Api::Resultat &result, const QString &success,
                                    const QString &failure)
{
    if (result.success)
        return show(anyWidget, success, Success);
    // A missing reason, or one made only of blanks, falls back to the caller's failure text.
    const QString reason = result.message.value_or(QString()).trimmed();
    return show(anyWidget, reason.isEmpty() ? failure : reason, Failure);
}

MessageBar *MessageBar::show(QWidget *anyWidget, const QString &text, Kind kind,
                             std::chrono::milliseconds duration)
{
    return show(anyWidget, text, colorOf(kind), duration);
}

MessageBar *MessageBar::show(QWidget *anyWidget, const QString &text, const QColor &background,
                             std::chrono::milliseconds duration)
{
    if (!anyWidget)
        return nullptr;
    QWidget *window = anyWidget->window();
    // Direct children only, matching where the constructor puts the bar. A second message in the
    // same window replaces the first one's text and colour.
    auto *bar = window->findChild<MessageBar *>(barName, Qt::FindDirectChildrenOnly);
    if (!bar)
        bar = new MessageBar(window);
    bar->display(text, background, duration);
    return bar;
}

MessageBar *MessageBar::current(const QWidget *anyWidget)
{
    if (!anyWidget)
        return nullptr;
    auto *bar = anyWidget->window()->findChild<MessageBar *>(barName, Qt::FindDirectChildrenOnly);
    // A bar whose timer has already hidden it counts as no bar.
    return bar && !bar->isHidden() ? bar : nullptr;
}

QString MessageBar::text() const
{
    return _label->text();
}

void MessageBar::display(const QString &text, const QColor &background, std::chrono::milliseconds duration)
{
    _background = background;
    _label->setText(text);
    setStyleSheet(
        u"QFrame#messageBar { background: %1; border-radius: 8px; }"_s.arg(background.name(QColor::HexArgb)));
    // Placed after the new text is set, so that the height fits the text as it wraps at the chosen
    // width.
    place();
    raise();
    QFrame::show();
    _timer.start(Clock::scaled(duration));
}

void MessageBar::keepClear(QWidget *actions)
{
    actions->setProperty(floorProperty, true);
}

void MessageBar::place()
{
    const QWidget *window = parentWidget();
    // For example, a 500 px window gives 468, a 1000 px window gives 640, and a 100 px window
    // gives 120.
    const int width = qBound(120, window->width() - 2 * margin, maxWidth);
    // A word-wrapped label makes the layout report a height for the width; when it reports none,
    // the size hint's height is used.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    int bottom = window->height() - margin;
    // findChildren is recursive, so a marked widget anywhere in the window counts, and the highest
    // one wins. For example, in a 600 px window the bottom starts at 584; buttons at y 540 lower
    // it to 532, and a 50 px bar then sits at y 482.
    for (const QWidget *w : window->findChildren<QWidget *>())
        if (w->property(floorProperty).toBool() && w->isVisible())
            bottom = std::min(bottom, w->mapTo(window, QPoint(0, 0)).y() - margin / 2);
    // Centred horizontally. The top is clamped to 0 when the bar is taller than the space above
    // the floor.
    setGeometry((window->width() - width) / 2, std::max(0, bottom - height), width, height);
}

bool MessageBar::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden bar is not moved; display() places it again before showing it.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        place();
    else if (watched == parentWidget() && event->type() == QEvent::ChildAdded && !isHidden())
        raise(); // a page pushed later must not cover the message
    return QFrame::eventFilter(watched, event);
}
