// libFuzzer target: whole driver scripts of any bytes, read and run as quorbin-drive reads and runs
// them, each on a fresh window on the offscreen platform. Shots are taken but written nowhere, and
// state lines go to /dev/null. After each script: the status is one that such a script can end
// with, its message is one short line, and the form keeps its promises.
#include "appsetup.h"
#include "invariants.h"
#include "playscript.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace quorbin;

// Lines longer than this are refused here, so that the fuzzer reaches the refusal with inputs of
// its usual size; the driver's own limit is the same test on a larger number.
constexpr std::size_t lineLimit = 1024;

[[noreturn]] void fail(const char* what, int status, const std::string& error)
{
    std::fprintf(stderr, "%s (status %d): %s\n", what, status, error.c_str());
    std::abort();
}

bool oneShortLine(const std::string& error)
{
    if (error.rfind("line ", 0) != 0 || error.find(": ") == std::string::npos || error.size() > 400)
        return false;
    for (const char c : error)
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    useScale("1");
    static int argc = 1;
    static char name[] = "script_fuzzer";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own statics are gone before a static application would be.
    new QApplication(argc, argv);
    useClassicStyle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::FILE* out = std::fopen("/dev/null", "w");
    DrivenWindow window;
    if (!window.shown)
        fail("the window was not shown", 1, "");
    // The whole window in every shot, as the driver would write it.
    const auto nowhere = [](const QImage& image, const std::string&, std::string& why) {
        why = "a picture of " + std::to_string(image.width()) + " x " + std::to_string(image.height());
        return image.size() == QSize(776, 374);
    };
    ScriptRunner runner(window.view, window.form, window.random, out, heldPixels, nowhere);
    ScriptReader reader(std::string_view(reinterpret_cast<const char*>(data), size), lineLimit);
    std::string error;
    const int status = runScript(runner, reader, {}, error);
    switch (status) {
    case ScriptRunner::Finished:
        if (!error.empty())
            fail("a message after a whole script", status, error);
        break;
    case ScriptRunner::ParseError:
    case ScriptRunner::RandomQueueEmpty:
        if (!oneShortLine(error))
            fail("not one short line", status, error);
        break;
    default: fail("a status that this script cannot end with", status, error);
    }
    const auto broken = test::brokenInvariants(window.form);
    if (!broken.empty())
        fail("a broken promise", status, broken.front());
    return 0;
}
