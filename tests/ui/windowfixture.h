// The real window on the offscreen platform, played with the driver's script lines.
#pragma once

#include "form1.h"
#include "formview.h"
#include "gameprinters.h"
#include "qtprinters.h"
#include "scriptrunner.h"
#include "stateline.h"
#include "windowpixels.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quorbin::test {

using Delivery = std::tuple<Source, EventType, int>;

// A control's name as a part of a test's name: "Command4(12)" gives "Command4_12".
inline std::string testNameOf(std::string_view control)
{
    std::string name;
    for (const char c : control) {
        if (c == '(')
            name += '_';
        else if (c != ')')
            name += c;
    }
    return name;
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        view.setHintTimerEnabled(false);
        view.load();
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        // The hand pointer and the icon follow the first frame.
        EXPECT_TRUE(QTest::qWaitFor([this] { return view.settled(); }, 5000));
        QObject::connect(&view, &FormView::delivered,
                         [this](Source s, EventType t, int i) { deliveries.emplace_back(s, t, i); });
    }

    // Runs driver lines ("click Pict(3)", "rand 0.1 0.2") and expects each to succeed.
    void play(std::initializer_list<const char*> lines)
    {
        for (const char* line : lines) {
            std::string error;
            ASSERT_EQ(runner.runLine(line, error), ScriptRunner::Finished) << line << ": " << error;
        }
    }

    std::string state() const { return stateLine(form, view.controls()); }
    // What the window holds: its pixels as the platform has them once pending paints are done.
    // A platform that does not hand them back whole fails the test.
    QImage shot()
    {
        QImage held = heldPixels(view);
        if (held.isNull())
            ADD_FAILURE() << "the platform did not hand back the whole window";
        return held;
    }
    // What the window would show if every widget painted itself afresh now.
    QImage drawnAfresh() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The window holds what a fresh drawing shows: no widget missed a repaint. On a difference,
    // names the first pixel and the control there.
    ::testing::AssertionResult holdsWhatItDraws()
    {
        const QImage held = heldPixels(view);
        if (held.isNull())
            return ::testing::AssertionFailure() << "the platform did not hand back the whole window";
        const QImage fresh = drawnAfresh();
        if (held.size() != fresh.size())
            return ::testing::AssertionFailure() << "the window holds a picture of another size";
        for (int y = 0; y < held.height(); ++y) {
            for (int x = 0; x < held.width(); ++x) {
                if (held.pixel(x, y) == fresh.pixel(x, y))
                    continue;
                const QPoint at = QPoint(x, y) / held.devicePixelRatio();
                const QWidget* there = view.childAt(at);
                return ::testing::AssertionFailure()
                       << "at " << at.x() << "," << at.y() << " in "
                       << (there ? there->objectName().toStdString() : std::string("Form1")) << " the window holds "
                       << QColor(held.pixel(x, y)).name().toStdString() << " but draws "
                       << QColor(fresh.pixel(x, y)).name().toStdString();
            }
        }
        return ::testing::AssertionSuccess();
    }

    QueueRandom random;
    Form1 form{random};
    FormView view{form};
    ScriptRunner runner{view, form, random, stdout};
    std::vector<Delivery> deliveries;
};

} // namespace quorbin::test
