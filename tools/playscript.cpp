// The driver programs' main loop.
#include "playscript.h"

#include <QTest>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace quorbin {

void useScale(const char* scale)
{
    // An empty value counts as unset here, so QT_QPA_PLATFORM= also selects offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", scale);
    // Qt multiplies a per-screen factor with QT_SCALE_FACTOR: a leftover 2 under a scale of 1.5
    // would draw at 3.
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
}

bool standardStreamsOpen(const char* program)
{
    // F_GETFD only reads the descriptor's flags, so the probe leaves the stream as it was.
    const auto closed = [](int fd) { return ::fcntl(fd, F_GETFD) < 0 && errno == EBADF; };
    if (closed(STDERR_FILENO))
        return false; // nowhere to say so
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO}) {
        if (closed(fd)) {
            std::fprintf(stderr, "%s: standard %s is closed\n", program, fd == STDIN_FILENO ? "input" : "output");
            return false;
        }
    }
    return true;
}

int runScript(ScriptRunner& runner, ScriptReader& reader, const LineEdit& edit, std::string& error)
{
    std::string line;
    for (long number = 1;; ++number) {
        const std::string where = "line " + std::to_string(number) + ": ";
        switch (reader.next(line)) {
        case ScriptReader::Result::End: return ScriptRunner::Finished;
        case ScriptReader::Result::TooLong:
            error = where + reader.refusal(ScriptReader::Result::TooLong);
            return ScriptRunner::ParseError;
        case ScriptReader::Result::ReadError:
            error = where + reader.refusal(ScriptReader::Result::ReadError);
            return ScriptRunner::StreamError;
        // Leaves the switch only; the line then runs below.
        case ScriptReader::Result::Line: break;
        }
        // An empty std::function tests false; calling it would throw, so the line then goes
        // through as read.
        const auto status = runner.runLine(edit ? edit(line) : line, error);
        if (status != ScriptRunner::Finished) {
            error = where + error;
            return status;
        }
    }
}

// The members are built in their declared order, random, form, view, because each later one takes
// a reference to the one before.
DrivenWindow::DrivenWindow() : form(random), view(form)
{
    view.setHintTimerEnabled(false);
    view.load();
    view.show();
    shown = QTest::qWaitForWindowExposed(&view);
}

int playScript(const char* program, const LineEdit& edit, const ScriptRunner::Pixels& pixels)
{
    // A write past the file size limit, or to a reader that has gone, fails with its reason
    // (EFBIG, EPIPE) and ends the script with its status, instead of killing the driver with a
    // signal that would leave a cut file or say nothing.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    // Declared before the runner, which refers to its members, so it is destroyed after it.
    DrivenWindow window;
    if (!window.shown) {
        std::fprintf(stderr, "%s: the window could not be shown\n", program);
        return 1;
    }

    ScriptRunner runner(window.view, window.form, window.random, stdout, pixels);
    ScriptReader reader(STDIN_FILENO);
    std::string error;
    int status = runScript(runner, reader, edit, error);
    // Cleared so that a reason added below can only come from this flush, not from an earlier
    // call.
    errno = 0;
    // The flush is the left operand, so it runs even after a failed script and puts the state
    // lines out before the message. A flush error never replaces the script's own.
    if (std::fflush(stdout) != 0 && status == ScriptRunner::Finished) {
        error = std::string(program) + ": cannot write standard output";
        if (errno != 0)
            error += std::string(" (") + std::strerror(errno) + ")";
        status = ScriptRunner::StreamError;
    }
    if (status != ScriptRunner::Finished)
        std::fprintf(stderr, "%s\n", error.c_str());
    return status;
}

} // namespace quorbin
