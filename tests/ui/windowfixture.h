// The real window on the offscreen platform, played with the driver's script lines.
#pragma once

#include "form1.h"
#include "formview.h"
#include "scriptrunner.h"
#include "stateline.h"

#include <QTest>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace quorbin::test {

using Delivery = std::tuple<Source, EventType, int>;

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        view.setHintTimerEnabled(false);
        view.load();
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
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
    QImage shot() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QueueRandom random;
    Form1 form{random};
    FormView view{form};
    ScriptRunner runner{view, form, random, stdout};
    std::vector<Delivery> deliveries;
};

} // namespace quorbin::test
