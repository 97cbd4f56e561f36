// quorbin-drive: plays a script from standard input on the real game window and prints state lines.
#include "appsetup.h"
#include "form1.h"
#include "formview.h"
#include "scriptrunner.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    // The offscreen platform unless told otherwise, always at device pixel ratio 1.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");

    QApplication app(argc, argv);
    quorbin::useClassicStyle();

    quorbin::QueueRandom random;
    quorbin::Form1 form(random);
    quorbin::FormView window(form);
    window.setHintTimerEnabled(false);
    window.load();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "quorbin-drive: the window could not be shown\n");
        return 1;
    }

    quorbin::ScriptRunner runner(window, form, random, stdout);
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        std::string error;
        const auto status = runner.runLine(line, error);
        if (status != quorbin::ScriptRunner::Finished) {
            std::fflush(stdout);
            std::fprintf(stderr, "line %ld: %s\n", number, error.c_str());
            return status;
        }
    }
    std::fflush(stdout);
    return quorbin::ScriptRunner::Finished;
}
