// For the start-up benchmark: marks the steps of a program's start-up and notes when its window's
// first frame is drawn, then quits.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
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

// Both programs load the font database on their way to the first frame, the game for its faces
// and the baseline for its label's first paint; loaded here first, it is a step of its own.
inline void loadFontDatabase() { (void)QFontDatabase::families(); }

// The application of a start-up run. Once watch() is given the shown window, the platform's
// first expose of it paints every widget and flushes the frame before its delivery returns: that
// return is the first frame, marked as the step "frame". Marked on the way: "expose" as the
// expose arrives and "paint" at the first widget's paint; after the frame, "icon" when the
// window's icon changes before the program quits. The program then prints the marks and leaves
// its event loop, once whatever was queued before the frame ended has run. A first paint outside
// an expose ends the frame at the next turn of the event loop instead.
class FirstFrameApplication : public QApplication {
public:
    using QApplication::QApplication;

    void watch(QWidget& window)
    {
        window_ = &window;
        windowHandle_ = window.windowHandle();
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!window_)
            return QApplication::notify(receiver, event);
        const QEvent::Type type = event->type();
        const bool firstExpose = type == QEvent::Expose && receiver == windowHandle_ && !done_;
        if (firstExpose)
            Marks::mark("expose");
        if (type == QEvent::Paint && !painted_ && receiver->isWidgetType()
            && static_cast<QWidget*>(receiver)->window() == window_) {
            painted_ = true;
            Marks::mark("paint");
            if (!inExpose_)
                QMetaObject::invokeMethod(this, &FirstFrameApplication::finish, Qt::QueuedConnection);
        }
        if (type == QEvent::WindowIconChange && receiver == window_ && done_)
            Marks::mark("icon");
        inExpose_ = inExpose_ || firstExpose;
        const bool handled = QApplication::notify(receiver, event);
        if (firstExpose) {
            inExpose_ = false;
            if (painted_)
                finish();
        }
        return handled;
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

    QWidget* window_ = nullptr;
    QWindow* windowHandle_ = nullptr;
    bool painted_ = false;
    bool inExpose_ = false;
    bool done_ = false;
};

} // namespace quorbin::bench
