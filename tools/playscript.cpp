// The driver programs' main loop.
#include "playscript.h"

#include "form1.h"
#include "formview.h"

#include <QTest>
#include <QtGlobal>

#include <cstdio>
#include <iostream>

namespace quorbin {

void useScale(const char* scale)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", scale);
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
}

int playScript(const char* program, const std::function<std::string(const std::string&)>& edit,
               const ScriptRunner::Pixels& pixels)
{
    QueueRandom random;
    Form1 form(random);
    FormView window(form);
    window.setHintTimerEnabled(false);
    window.load();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "%s: the window could not be shown\n", program);
        return 1;
    }

    ScriptRunner runner(window, form, random, stdout, pixels);
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        std::string error;
        const auto status = runner.runLine(edit ? edit(line) : line, error);
        if (status != ScriptRunner::Finished) {
            std::fflush(stdout);
            std::fprintf(stderr, "line %ld: %s\n", number, error.c_str());
            return status;
        }
    }
    std::fflush(stdout);
    return ScriptRunner::Finished;
}

} // namespace quorbin
