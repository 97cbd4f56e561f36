// The driver programs' main loop.
#include "playscript.h"

#include "form1.h"
#include "formview.h"
#include "scriptrunner.h"

#include <QTest>

#include <cstdio>
#include <iostream>

namespace quorbin {

int playScript(const char* program, const std::function<std::string(const std::string&)>& edit)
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

    ScriptRunner runner(window, form, random, stdout);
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
