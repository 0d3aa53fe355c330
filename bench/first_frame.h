// Shared by the start-up benchmarks: tells the launcher on standard output when a window's first frame
// has been painted, then ends the program.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>

class FirstFrame : public QObject
{
public:
    static void watch(QWidget &window) { window.installEventFilter(new FirstFrame(&window)); }

    // What the child prints when its first frame is out.
    static constexpr const char *marker = "first-frame";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !_seen) {
            _seen = true;
            // Reported once the paint in progress (children included) is done and flushed.
            QTimer::singleShot(0, [] {
                std::puts(marker);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit FirstFrame(QObject *parent)
        : QObject(parent)
    {}
    bool _seen = false;
};
