// For the start-up benchmark: marks the steps of a program's start-up and notes when a window's
// first frame is drawn, then quits.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdio>
#include <ctime>

namespace quorbin::bench {

// The start-up steps passed so far, CLOCK_MONOTONIC in nanoseconds, kept until the first frame
// and printed then, so that no output is written on the way.
class Marks {
public:
    static void mark(const char* step)
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        Marks& m = marks();
        if (m.count_ < m.steps_.size())
            m.steps_[m.count_++] = {step, now.tv_sec * 1000000000LL + now.tv_nsec};
    }
    // Prints "mark STEP NS" for every step, in order.
    static void print()
    {
        const Marks& m = marks();
        for (std::size_t n = 0; n < m.count_; ++n)
            std::printf("mark %s %lld\n", m.steps_[n].name, m.steps_[n].ns);
        std::fflush(stdout);
    }

private:
    struct Step {
        const char* name;
        long long ns;
    };
    static Marks& marks()
    {
        static Marks m;
        return m;
    }
    std::array<Step, 16> steps_{};
    std::size_t count_ = 0;
};

// Watches a shown window. The platform's first expose of it paints every widget and flushes the
// frame before its handler returns: its end is the first frame, marked as the step "frame".
// Marked on the way: "expose" as the expose arrives, "paint" at the first widget's paint, and
// "icon" when the window's icon changes before the program quits. The program then prints the
// marks and leaves its event loop, after whatever was queued during the frame. A first paint
// outside an expose ends the frame at the next turn of the event loop instead.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget& window) : window_(*window.windowHandle())
    {
        window_.installEventFilter(this);
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Expose:
            if (watched == &window_ && !done_ && window_.isExposed()) {
                Marks::mark("expose");
                // Handled here, as the application would, so that its end can be marked.
                inExpose_ = true;
                static_cast<QObject&>(window_).event(event);
                inExpose_ = false;
                if (painted_)
                    finish();
                return true;
            }
            break;
        case QEvent::Paint:
            if (!painted_) {
                painted_ = true;
                Marks::mark("paint");
                // A paint outside an expose ends its frame once the repaint has returned.
                if (!inExpose_)
                    QMetaObject::invokeMethod(this, &FirstFrame::finish, Qt::QueuedConnection);
            }
            break;
        case QEvent::WindowIconChange:
            if (done_ && watched != &window_)
                Marks::mark("icon");
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish()
    {
        if (done_)
            return;
        done_ = true;
        Marks::mark("frame");
        QMetaObject::invokeMethod(
            this,
            [] {
                Marks::print();
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    }

    QWindow& window_;
    bool painted_ = false;
    bool inExpose_ = false;
    bool done_ = false;
};

} // namespace quorbin::bench
