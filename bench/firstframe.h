// For the start-up benchmark: notes when a window's first frame is drawn, then quits.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace quorbin::bench {

// On the window's first paint, once that paint and its flush are done, prints
// "first-frame NS" (CLOCK_MONOTONIC, nanoseconds) on stdout and leaves the event loop.
// Every widget of the window is watched: where children cover it, the window itself gets no paint.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget& window)
    {
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-frame %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace quorbin::bench
