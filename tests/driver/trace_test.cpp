// quorbin-drive against recorded traces, and its answers to scripts it must refuse.
#include "form1.h"
#include "tempfolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What one run of the program left behind. The status stays -1 when the program was ended by a
// signal and so has no exit status.
struct DriverRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;
};

// A file that cannot be opened reads as empty text, so callers that need the file must check for
// that themselves. Binary mode keeps the bytes as written.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A line end closes a line and opens no new one: "a\nb\n" and "a\nb" both give two lines, and
// empty text gives none.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs the driver with `script` on standard input. Its output, and the runtime directory that Qt
// looks into (it makes one under TMPDIR when XDG_RUNTIME_DIR is unset), are in a folder of this
// run's own.
DriverRun drive(const fs::path& script)
{
    const quorbin::test::TempFolder folder;
    const fs::path out = folder.path() / "out.jsonl";
    const fs::path err = folder.path() / "err.txt";
    // QUORBIN_DRIVE is a string literal that joins its neighbours when compiled. The single quotes
    // keep a path with spaces in one piece, so no path used here may hold a single quote itself.
    const std::string command = "XDG_RUNTIME_DIR='" + folder.path().string() + "' '" QUORBIN_DRIVE "' < '"
                                + script.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
    const int wait = std::system(command.c_str());
    DriverRun run;
    // WEXITSTATUS has a meaning only after WIFEXITED said yes.
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    // Both files are read into run while folder is still in scope, so the result does not depend
    // on the folder.
    run.lines = splitLines(readFile(out));
    run.errors = readFile(err);
    return run;
}

// The script's folder is a local of this function and so outlives the run that reads from it. The
// temporary stream is closed at the end of its statement, which puts the script on disk before the
// driver starts.
DriverRun driveText(const std::string& script)
{
    const quorbin::test::TempFolder folder;
    const fs::path file = folder.path() / "script.txt";
    std::ofstream(file) << script;
    return drive(file);
}

// Members a state line may leave out.
void dropOptional(json& state)
{
    // Callers apply this to both sides of a comparison, so it does not matter which side wrote a
    // member. Erasing a key that is absent does nothing, but "vars" and "controls" themselves must
    // be objects, as erase throws on the null that operator[] would put in their place.
    state["vars"].erase("ll");
    state["vars"].erase("kk");
    auto& controls = state["controls"];
    controls.erase("Form1");
    controls.erase("Pict9");
    for (int k = 0; k < 6; ++k) {
        controls.erase("Picture1(" + std::to_string(k) + ")");
        controls.erase("Picture2(" + std::to_string(k) + ")");
    }
}

// The first difference between two state lines, as "controls.Label9.Width: 150 != 180", or "".
std::string firstDifference(const json& expected, const json& actual)
{
    // The patch lists the steps that turn expected into actual, and the loop returns at its first
    // step. The path is a JSON pointer, so the text reads "/controls/Label9/Width: expected 150,
    // got 180". Equal states give an empty patch and fall through to the empty string.
    for (const auto& patch : json::diff(expected, actual)) {
        const std::string path = patch["path"];
        const json::json_pointer pointer(path);
        // A member may be on one side only, and operator[] on a const object must not be asked for
        // a missing key, so contains comes first.
        const std::string want = expected.contains(pointer) ? expected[pointer].dump() : "(absent)";
        const std::string got = actual.contains(pointer) ? actual[pointer].dump() : "(absent)";
        return path + ": expected " + want + ", got " + got;
    }
    return {};
}

// The name is a path below QUORBIN_TESTS without its extension: name.txt is the script and
// name.jsonl the state lines expected from it.
struct Trace {
    const char* name;
    int status;
};

// GoogleTest finds this by the argument's type and uses it in its messages in place of the raw
// bytes of the struct.
void PrintTo(const Trace& t, std::ostream* out) { *out << t.name; }

class Traces : public ::testing::TestWithParam<Trace> {};

TEST_P(Traces, DriverReproducesTheStateLines)
{
    const Trace& trace = GetParam();
    const fs::path base = fs::path(QUORBIN_TESTS) / trace.name;
    const DriverRun run = drive(base.string() + ".txt");
    EXPECT_EQ(run.status, trace.status) << run.errors;

    const auto expected = splitLines(readFile(base.string() + ".jsonl"));
    // A missing recording reads as no lines at all, which would agree with a driver that printed
    // nothing.
    ASSERT_FALSE(expected.empty());
    // The loop below uses one index for both lists, so unequal lengths must stop the test here.
    ASSERT_EQ(run.lines.size(), expected.size()) << run.errors;
    for (std::size_t n = 0; n < expected.size(); ++n) {
        json want = json::parse(expected[n]);
        json got = json::parse(run.lines[n]);
        dropOptional(want);
        dropOptional(got);
        ASSERT_EQ(firstDifference(want, got), "") << "state line " << n + 1;
    }
}

// A script that ends in an error is compared in the same way: its recording holds the state lines
// printed before the failing line, and the status is 2 instead of 0.
INSTANTIATE_TEST_SUITE_P(Recorded, Traces,
                         ::testing::Values(Trace{"traces/short-session", 0}, Trace{"traces/computer-games", 0},
                                           Trace{"traces/two-modes-six-games", 0}, Trace{"traces/bad-line", 2},
                                           Trace{"golden/target-game", 0}, Trace{"golden/computer-game", 0}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "traces/short-session" becomes "short_session". The folder is
                             // dropped, so two recordings must not share a file name even in
                             // different folders.
                             std::string name = fs::path(info.param.name).filename().string();
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// A script that the driver must stop at, with the exit status and a piece of the error text to
// expect.
struct Refusal {
    const char* what;
    const char* script;
    int status;
    const char* message;
    std::size_t linesBefore; // state lines printed before the failing line
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.what; }

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, StopAtTheFailingLineWithItsNumber)
{
    const Refusal& r = GetParam();
    const DriverRun run = driveText(r.script);
    EXPECT_EQ(run.status, r.status);
    EXPECT_NE(run.errors.find(r.message), std::string::npos) << run.errors;
    // A failing line must print no state, and no line after it may run. A "dump" placed behind the
    // failing line would raise this count if the driver went on.
    EXPECT_EQ(run.lines.size(), r.linesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Driver, Refusals,
    ::testing::Values(
        Refusal{"unknown_command", "dump\njump\n", 2, "line 2:", 1},
        Refusal{"unknown_control", "# comment\n\nclick Command7\n", 2, "line 3:", 0},
        Refusal{"index_out_of_range", "click Pict(5)\n", 2, "line 1:", 0},
        Refusal{"timer_is_no_target", "click Timer1\n", 2, "line 1:", 0},
        Refusal{"picture_store_is_no_target", "click Picture1(0)\n", 2, "line 1:", 0},
        Refusal{"window_is_no_target", "click Form1\n", 2, "line 1:", 0},
        Refusal{"click_extra_token", "click Command1 5\n", 2, "line 1:", 0},
        Refusal{"dump_extra_token", "dump now\n", 2, "line 1:", 0},
        Refusal{"rand_without_value", "rand\n", 2, "line 1:", 0},
        Refusal{"rand_not_a_number", "rand 0.5 abc\n", 2, "line 1:", 0},
        Refusal{"rand_one", "rand 1\n", 2, "line 1:", 0},
        Refusal{"rand_rounds_to_one", "rand 0.99999999\n", 2, "line 1:", 0},
        Refusal{"rand_negative", "rand -0.25\n", 2, "line 1:", 0},
        Refusal{"rand_not_finite", "rand nan\n", 2, "line 1:", 0},
        Refusal{"press_without_offset", "press Label8\n", 2, "line 1:", 0},
        Refusal{"press_fractional_offset", "press Label8 1.5\n", 2, "line 1:", 0},
        Refusal{"press_unknown_button", "press Label8 10 wheel\n", 2, "line 1:", 0},
        Refusal{"tick_negative", "tick -1\n", 2, "line 1:", 0},
        Refusal{"tick_two_counts", "tick 1 2\n", 2, "line 1:", 0},
        Refusal{"tick_not_whole", "tick 1.5\n", 2, "line 1:", 0}, Refusal{"tick_signed", "tick +3\n", 2, "line 1:", 0},
        Refusal{"random_queue_empty", "click Command3(0)\nrand 0.1 0.2\nclick Command1\ndump\n", 3,
                "line 3: random queue empty", 0},
        Refusal{"computer_gain_needs_a_value",
                "click Option1(1)\nclick Command3(1)\nrand 0 0 0 0 0\nclick Command1\ndump\nclick Command4(0)\n", 3,
                "line 6: random queue empty", 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Driver, AcceptsWhatTheProtocolAllows)
{
    const DriverRun run = driveText("  # indented comment\n\ttick 0\nrand 0 0.5 .25 0.999999 0.1\npress Label8 -3\n"
                                    "press Label8 0 left\nclick Command3(0)\nclick Command1\n"
                                    "tick 0000\ntick 123456789012345678901234567890\ndump\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u);
    const json state = json::parse(run.lines[0]);
    EXPECT_EQ(state["arrays"]["dice"], json::parse("[0,3,1,5,0]"));
    EXPECT_EQ(state["controls"]["Label9"]["Width"], 0);
    EXPECT_EQ(state["vars"]["tot2"], quorbin::targetFromWidth(0)); // the lowest target
    EXPECT_EQ(state["controls"]["Label4"]["Visible"], true);       // the long count ticked
}

TEST(Driver, ShotWritesTheWindowAsPng)
{
    const quorbin::test::TempFolder folder;
    const fs::path file = folder.path() / "shot.png";
    const DriverRun run = driveText("shot " + file.string() + "\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string png = readFile(file);
    // The size fields end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20. The check is fatal because these bytes are read by index.
    ASSERT_GT(png.size(), 24u);
    // The signature's first byte is not a letter, so the comparison begins at the second.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Width and height from the IHDR chunk: the client area, 776 × 374.
    auto be32 = [&png](std::size_t at) {
        // PNG stores the high byte first. The cast to unsigned char comes before widening, since a
        // plain char may be signed and a byte from 0x80 up would then fill the upper bits. The
        // width's bytes 0, 0, 3, 8 give 3 * 256 + 8 = 776.
        return (unsigned(static_cast<unsigned char>(png[at])) << 24)
               | (unsigned(static_cast<unsigned char>(png[at + 1])) << 16)
               | (unsigned(static_cast<unsigned char>(png[at + 2])) << 8)
               | unsigned(static_cast<unsigned char>(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 776u);
    EXPECT_EQ(be32(20), 374u);

    // The failed picture ends the run with its own status, so the first dump has printed and the
    // third line is not reached.
    const DriverRun failed = driveText("dump\nshot /nonexistent-dir/x.png\ndump\n");
    EXPECT_EQ(failed.status, 4);
    EXPECT_NE(failed.errors.find("line 2:"), std::string::npos);
    EXPECT_EQ(failed.lines.size(), 1u);
}

// Runs `command` in sh with `script` in the file that "%S" names, "%D" the driver, "%G" the
// game and "%P" quorbin-points; what the command itself does not redirect goes to files of the test. Those files, and
// the runtime directory that Qt looks into, are in the folder of this run's own that "%T" names.
DriverRun runShell(std::string command, const std::string& script)
{
    const quorbin::test::TempFolder folder;
    const fs::path& dir = folder.path();
    const fs::path file = dir / "script.txt";
    std::ofstream(file, std::ios::binary) << script;
    const std::pair<std::string_view, std::string> names[] = {{"%D", QUORBIN_DRIVE},
#ifdef QUORBIN_GAME
                                                              {"%G", QUORBIN_GAME},
                                                              {"%P", QUORBIN_POINTS},
#endif
                                                              {"%S", file.string()},
                                                              {"%T", dir.string()}};
    for (const auto& [name, value] : names)
        for (std::size_t at; (at = command.find(name)) != std::string::npos;)
            command.replace(at, name.size(), "'" + value + "'");
    const fs::path out = dir / "out.jsonl";
    const fs::path err = dir / "err.txt";
    const std::string shell = "export XDG_RUNTIME_DIR='" + dir.string() + "'; { " + command + "; } > '" + out.string()
                              + "' 2> '" + err.string() + "'";
    const int wait = std::system(shell.c_str());
    DriverRun run;
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    run.lines = splitLines(readFile(out));
    run.errors = readFile(err);
    return run;
}

// A script, or the way the program is started, that it cannot run.
struct BadRun {
    const char* what;
    std::string command;
    std::string script;
    int status;
    std::string message; // a part of the one line the program writes about it
    // A command that must succeed for the case to be played here at all, when it needs one.
    const char* needs = nullptr;
};

void PrintTo(const BadRun& b, std::ostream* out) { *out << b.what; }

class BadRuns : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadRuns, EndWithTheirStatusAndOneShortLine)
{
    const BadRun& bad = GetParam();
    if (bad.needs && std::system((std::string(bad.needs) + " > /dev/null 2>&1").c_str()) != 0) {
        // CI plays every case: there, a machine that cannot is a failure.
        const char* noSkips = std::getenv("QUORBIN_NO_SKIPS");
        if (noSkips && std::string_view(noSkips) == "1")
            FAIL() << "cannot play this case here: '" << bad.needs << "' fails";
        GTEST_SKIP() << "'" << bad.needs << "' fails here";
    }
    const DriverRun run = runShell(bad.command, bad.script);
    EXPECT_EQ(run.status, bad.status) << run.errors;
    const std::size_t at = run.errors.find(bad.message);
    ASSERT_NE(at, std::string::npos) << run.errors;
    // The message is one line, and a token it quotes is cut short.
    const std::size_t begin = run.errors.rfind('\n', at) + 1;
    const std::size_t end = run.errors.find('\n', at);
    ASSERT_NE(end, std::string::npos) << run.errors;
    EXPECT_LT(end - begin, 300u) << run.errors.substr(begin, 300);
    // Nothing the program did not mean to say, such as a script's traceback.
    EXPECT_EQ(run.errors.find("Traceback"), std::string::npos) << run.errors;
}

const std::string longName(100000, 'x');

std::string repeated(std::string_view text, int times)
{
    std::string all;
    for (int n = 0; n < times; ++n)
        all += text;
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Driver, BadRuns,
    ::testing::Values(
        // Only a regular file or /dev/null takes a picture; a FIFO, which would block the driver
        // until someone reads it, is refused unopened.
        BadRun{"shot_to_a_device", "%D < %S", "shot /dev/full\n", 4,
               "line 1: cannot write '/dev/full' (not a regular file)"},
        BadRun{"shot_to_a_fifo", "mkfifo %T/fifo && cd %T && timeout 10 %D < %S", "shot fifo\n", 4,
               "line 1: cannot write 'fifo' (not a regular file)"},
        BadRun{"state_line_on_a_full_disk", "%D < %S > /dev/full", "dump\n", 5,
               "line 1: cannot write the state line to standard output (No space left on device)"},
        // A reader that stops reading early: the pipe breaks while the state lines still come.
        BadRun{"reader_gone", "{ %D < %S; echo $? > %T/status; } | head -c 10 > /dev/null; exit $(cat %T/status)",
               repeated("dump\n", 300), 5, "cannot write the state line to standard output (Broken pipe)"},
        BadRun{"folder_as_script", "%D < /", "", 5, "line 1: cannot read standard input (Is a directory)"},
        BadRun{"input_closed", "%D <&-", "", 5, "-drive: standard input is closed"},
        BadRun{"output_closed", "%D < %S >&-", "dump\n", 5, "-drive: standard output is closed"},
        BadRun{"line_over_the_limit", "%D < %S", "dump\nclick " + std::string(1 << 20, 'x') + "\ndump\n", 2,
               "line 2: longer than 1048576 bytes"},
        BadRun{"long_token_cut_short", "%D < %S", "click " + longName + "\n", 2,
               "line 1: '" + longName.substr(0, 60) + "\u2026' is not a control of the window"},
        BadRun{"control_bytes_shown_escaped", "%D < %S", std::string("Dump\x01\x7f\n"), 2,
               "line 1: unknown command 'Dump\\x01\\x7f'"},
        BadRun{"carriage_returns_end_lines", "%D < %S", "dump\rdump\rjump\rdump\r", 2,
               "line 3: unknown command 'jump'"},
        BadRun{"crlf_is_one_line_end", "%D < %S", "dump\r\n\r\njump\r\n", 2, "line 3: unknown command 'jump'"},
        BadRun{"file_name_with_nul", "%D < %S", std::string("shot a\0b.png\n", 13), 2,
               "line 1: the file name 'a\\x00b.png' holds a NUL byte"},
        BadRun{"file_name_not_utf8", "%D < %S", "shot a\xff.png\n", 2, "the file name 'a\\xff.png' is not UTF-8"},
        BadRun{"file_name_overlong_utf8", "%D < %S", "shot \xc0\xae.png\n", 2, "is not UTF-8"},
        BadRun{"file_name_surrogate", "%D < %S", "shot \xed\xa0\x80.png\n", 2, "is not UTF-8"},
        BadRun{"file_name_cut_utf8", "%D < %S", "shot a\xc3\n", 2, "is not UTF-8"},
        BadRun{"rand_too_large_for_a_double", "%D < %S", "rand 1e400\n", 2, "'1e400' is not in [0, 1)"},
        BadRun{"rand_negative_and_tiny", "%D < %S", "rand -1e-400\n", 2, "'-1e-400' is not in [0, 1)"},
        // Arabic-Indic 0.5: digits of another script are not decimal digits.
        BadRun{"rand_other_digits", "%D < %S", "rand \u0660.\u0665\n", 2, "'\u0660.\u0665' is not a decimal number"},
        // A soft file size limit is the driver's to meet; the web driver's browser, which needs
        // more, runs with what the hard limit allows.
        BadRun{"shot_past_a_soft_file_size_limit", "cd %T && ulimit -S -f 1 && %D < %S", "tick\nshot big.png\n", 4,
               "line 2: cannot write 'big.png' (File too large)"},
        // Over an old picture on a file system mounted read-only, in a mount namespace of the
        // test's own, the reason is the one met, not a lack of permission.
        BadRun{"shot_on_a_read_only_file_system",
               "mkdir %T/ro && : > %T/ro/old.png && unshare --user --map-root-user --mount sh -c \"mount --bind %T/ro "
               "%T/ro && mount -o remount,bind,ro %T/ro && cd %T/ro && exec %D < %S\"",
               "dump\nshot old.png\n", 4, "line 2: cannot write 'old.png' (Read-only file system)",
               "unshare --user --map-root-user --mount true"},
        BadRun{"new_shot_on_a_read_only_file_system",
               "mkdir %T/ro && unshare --user --map-root-user --mount sh -c \"mount --bind %T/ro %T/ro && mount -o "
               "remount,bind,ro %T/ro && cd %T/ro && exec %D < %S\"",
               "shot new.png\n", 4, "line 1: cannot write 'new.png' (Read-only file system)",
               "unshare --user --map-root-user --mount true"},
        // Any TMPDIR a user may have, however long (a Unix socket's path holds 107 bytes); the
        // driver leaves it as it found it.
        BadRun{"long_tmpdir",
               "d=%T/" + std::string(150, 't')
                   + " && mkdir $d && TMPDIR=$d %D < %S; s=$?; [ -z \"$(ls -A $d)\" ] || { echo left: $(ls -A $d) >&2; "
                     "exit 9; }; exit $s",
               "dump\njump\n", 2, "line 2: unknown command 'jump'"}),
    [](const auto& info) { return std::string(info.param.what); });

#ifdef QUORBIN_GAME
// What only the desktop's programs meet: the platform that Qt would start on.
INSTANTIATE_TEST_SUITE_P(
    Desktop, BadRuns,
    ::testing::Values(BadRun{"unknown_platform", "QT_QPA_PLATFORM=nosuch %D < %S", "dump\n", 1,
                             "quorbin-drive: cannot show the window: no Qt platform plugin \"nosuch\""},
                      BadRun{"no_display", "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb %D < %S", "dump\n", 1,
                             "quorbin-drive: cannot show the window: no X display (DISPLAY is not set)"},
                      BadRun{"no_x_server", "DISPLAY=:3999 QT_QPA_PLATFORM=xcb %D < %S", "dump\n", 1,
                             "quorbin-drive: cannot show the window: no X server at DISPLAY=:3999"},
                      // The web driver's browser cannot start under this limit (see Web).
                      BadRun{"shot_past_a_hard_file_size_limit", "cd %T && ulimit -f 1 && %D < %S", "shot big.png\n", 4,
                             "line 1: cannot write 'big.png' (File too large)"},
                      BadRun{"game_on_unknown_platform", "QT_QPA_PLATFORM=nosuch timeout 10 %G", "", 1,
                             "quorbin: cannot show the window: no Qt platform plugin \"nosuch\""},
                      // The game's own choice, X11 and then Wayland, with neither to be had.
                      BadRun{
                          "game_without_display",
                          "env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=%T "
                          "timeout 10 %G",
                          "", 1, "quorbin: cannot show the window: no X display (DISPLAY is not set); "},
                      // A command line the game does not know, said before any window opens.
                      BadRun{"game_unknown_option", "QT_QPA_PLATFORM=offscreen timeout 10 %G --bogus", "", 2,
                             "quorbin: Unknown option 'bogus'."},
                      BadRun{"game_argument", "QT_QPA_PLATFORM=offscreen timeout 10 %G -platform offscreen extra", "",
                             2, "quorbin: unexpected argument 'extra'"},
                      BadRun{"points_without_a_name", "%P", "", 2, "quorbin-points: no control named"},
                      BadRun{"points_unknown_option", "%P --bogus", "", 2, "quorbin-points: unknown option '--bogus'"},
                      BadRun{"points_unknown_name", "%P Command1 Timer1", "", 2,
                             "quorbin-points: 'Timer1' is not a control of the window"}),
    [](const auto& info) { return std::string(info.param.what); });

// --help and --version answer on standard output and end the program, without a display to
// open a window on; quorbin-points' help lists every control it knows.
struct Answer {
    const char* what;
    const char* command;
    std::vector<std::string> says; // each a part of what it prints
};

void PrintTo(const Answer& a, std::ostream* out) { *out << a.what; }

class Answers : public ::testing::TestWithParam<Answer> {};

TEST_P(Answers, OnStandardOutputWithoutAWindow)
{
    const Answer& answer = GetParam();
    const DriverRun run =
        runShell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 " + std::string(answer.command), "");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    std::string printed;
    for (const std::string& line : run.lines)
        printed += line + "\n";
    for (const std::string& part : answer.says)
        EXPECT_NE(printed.find(part), std::string::npos) << part << " in:\n" << printed;
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, Answers,
    ::testing::Values(
        Answer{"game_help", "%G --help", {"Usage: ", "QUORBIN - DADI PER UN GIOCATORE", "-h, --help", "-v, --version"}},
        Answer{"game_short_help_among_qt_options", "%G -platform xcb -h", {"Usage: ", "--version"}},
        Answer{"game_version", "%G --version", {"quorbin " QUORBIN_VERSION "\n"}},
        Answer{"game_short_version", "%G -v", {"quorbin " QUORBIN_VERSION "\n"}},
        Answer{"points_help",
               "%P --help",
               {"Usage: quorbin-points CONTROL...", "  Frame4 Frame6 Option1(0)", " Command1 ", " Label1(0)\n"}},
        Answer{"points_help_among_names", "%P Command1 -h", {"Controls:"}}),
    [](const auto& info) { return std::string(info.param.what); });
#endif

// Line ends of every kind, and decimals too small for single precision, which round to 0.
TEST(Driver, TakesEveryLineEndAndTinyValues)
{
    const std::string script =
        "rand 1e-400 1e-46 0.5 1e-99999999999999999999 0\nclick Command3(0)\nclick Command1\ndump\n";
    const DriverRun unix = runShell("%D < %S", script);
    ASSERT_EQ(unix.status, 0) << unix.errors;
    ASSERT_EQ(unix.lines.size(), 1u);
    EXPECT_EQ(json::parse(unix.lines[0])["arrays"]["dice"], json::parse("[0,0,3,0,0]"));
    for (const char* end : {"\r", "\r\n"}) {
        std::string other = script;
        for (std::size_t at = 0; (at = other.find('\n', at)) != std::string::npos; at += std::strlen(end))
            other.replace(at, 1, end);
        const DriverRun run = runShell("%D < %S", other);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.lines, unix.lines);
    }
}

#ifdef QUORBIN_GAME
// A picture that does not fit the file's size limit is not left cut short, whether the signal of
// that limit would kill the driver or is ignored. (Not for the web driver, whose browser would
// not start under that limit; the next test sets it on the running driver.)
TEST(Driver, ShotCutShortLeavesNoFile)
{
    for (const char* signal : {"", "trap '' XFSZ; "}) {
        const quorbin::test::TempFolder folder;
        const fs::path file = folder.path() / "cut.png";
        const DriverRun run = runShell(std::string(signal) + "ulimit -f 1; %D < %S", "shot " + file.string() + "\n");
        EXPECT_EQ(run.status, 4) << signal;
        EXPECT_NE(run.errors.find("line 1: cannot write '" + file.string() + "' (File too large)"), std::string::npos)
            << run.errors;
        EXPECT_TRUE(fs::is_empty(folder.path())) << signal;
    }
}
#endif

// The names in `folder`, sorted.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A shot over an old picture replaces it whole; one that fails part way, here at a file size
// limit set on the running driver once its window is up, leaves the old picture as it was and no
// file of its own. /dev/null takes a picture too.
TEST(Driver, AFailedShotKeepsTheOldPicture)
{
    const quorbin::test::TempFolder folder;
    const fs::path picture = folder.path() / "old.png";
    const std::string old = "an old picture";
    std::ofstream(picture, std::ios::binary) << old;
    const DriverRun replaced = runShell("%D < %S", "shot " + picture.string() + "\nshot /dev/null\n");
    EXPECT_EQ(replaced.status, 0) << replaced.errors;
    EXPECT_EQ(readFile(picture).substr(1, 3), "PNG");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"old.png"});

    std::ofstream(picture, std::ios::binary | std::ios::trunc) << old;
    // The first state line says that the window is up; the limit then holds for the driver alone.
    const std::string command =
        "mkfifo %T/in && { %D < %T/in > %T/states & } && exec 4> %T/in && echo dump >&4 && n=0 && "
        "while [ ! -s %T/states ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n + 1)); done && "
        "prlimit --pid $! --fsize=1024 && echo 'shot "
        + picture.string() + "' >&4 && exec 4>&- && wait $!";
    const DriverRun failed = runShell(command, "");
    EXPECT_EQ(failed.status, 4) << failed.errors;
    EXPECT_NE(failed.errors.find("line 2: cannot write '" + picture.string() + "' (File too large)"), std::string::npos)
        << failed.errors;
    const std::string kept = readFile(picture);
    EXPECT_TRUE(kept == old) << "the picture holds " << kept.size() << " bytes";
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"old.png"});
}

#ifndef QUORBIN_GAME
// The web driver run with a TMPDIR of its own, %T/tmp, and the browser that `browser` names; fails
// with status 9 if it leaves anything there, or if the browser it started still runs.
std::string withBrowser(const std::string& browser)
{
    return "mkdir %T/tmp && QUORBIN_CHROMIUM=" + browser
           + " TMPDIR=%T/tmp %D < %S; s=$?; "
             "if [ -n \"$(ls -A %T/tmp)\" ]; then echo left: $(ls -A %T/tmp) >&2; exit 9; fi; "
             "if [ -e %T/pid ] && kill -0 $(cat %T/pid) 2>/dev/null; then echo the browser runs >&2; exit 9; fi; exit "
             "$s";
}

// A browser that says where it listens, then answers nothing there.
const std::string silentBrowser =
    "printf '#!/bin/sh\\necho $$ > %T/pid\\n"
    "echo DevTools listening on ws://127.0.0.1:9/devtools/browser/x >&2\\nexec sleep 30\\n' "
    "> %T/browser && chmod +x %T/browser && ";

// A browser that starts Debian's chromium, its process id in %T/pid.
const std::string realBrowser =
    "printf '#!/bin/sh\\necho $$ > %T/pid\\nexec /usr/bin/chromium \"$@\"\\n' > %T/browser && "
    "chmod +x %T/browser && ";

// A browser that starts a helper that leaves it and its session, as Chromium's crash handler
// does, then Debian's chromium.
const std::string leavingBrowser =
    "printf '#!/bin/sh\\n(setsid sleep 60 < /dev/null > /dev/null 2>&1 &)\\nexec /usr/bin/chromium \"$@\"\\n' > "
    "%T/browser && chmod +x %T/browser && ";

// The web driver started with a script that comes through the FIFO %T/in, with TMPDIR %T/tmp and
// its state lines in %T/states, and given `first` once the first state line is there: its exit
// status is in $s. `driver` is what starts it.
std::string playedUntil(const std::string& driver, const std::string& first)
{
    return "mkdir %T/tmp && mkfifo %T/in && { TMPDIR=%T/tmp " + driver
           + " < %T/in > %T/states & } && exec 4> %T/in && echo dump >&4 && n=0 && "
             "while [ ! -s %T/states ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n + 1)); done && "
           + first + "; wait $!; s=$?; ";
}

// Fails with status 9, saying what is left, if within 20 s a process of the browser has not
// ended (one whose command line or TMPDIR lies in %T/tmp, the crash handlers that leave their
// parent included) or %T/tmp is not empty again.
const std::string nothingLeft =
    "end=$(($(date +%s) + 20)); while :; do left=$(ls -A %T/tmp); for p in /proc/[0-9]*; do "
    "if { tr '\\0' '\\n' < $p/cmdline | grep -q %T'/tm[p]/' || "
    "tr '\\0' '\\n' < $p/environ | grep -q ^TMPDIR=%T'/tm[p]/'; } 2>/dev/null; then left=\"$left ${p#/proc/}\"; fi; "
    "done; [ -z \"$left\" ] && break; if [ $(date +%s) -ge $end ]; then echo left: $left >&2; exit 9; fi; "
    "sleep 0.1; done; ";

// Kills the renderers of the browser's pages (not that of its own user interface).
const std::string killRenderers =
    "for p in $(ps -eo pid=,args= | grep -- '--type=rendere[r]' | grep -v webui | grep -- "
    "%T'/tm[p]/' | awk '{print $1}'); do kill -9 $p; done";

// What only the web driver meets: a browser that does not start, cannot run or ends, a driver that
// is killed, and the ratio it is asked for.
INSTANTIATE_TEST_SUITE_P(
    Web, BadRuns,
    ::testing::Values(
        // Its profile, made before the browser is started, goes with it, and so does a browser
        // that starts but does not answer.
        BadRun{"no_browser_leaves_no_folder", withBrowser("/nonexistent"), "dump\n", 1,
               "quorbin-web-drive: the window could not be shown"},
        BadRun{"silent_browser_leaves_nothing", silentBrowser + withBrowser("%T/browser"), "dump\n", 1,
               "quorbin-web-drive: the window could not be shown"},
        BadRun{"ratio_not_a_number", "QUORBIN_WEB_RATIO=abc %D < %S", "dump\n", 1,
               "quorbin-web-drive: QUORBIN_WEB_RATIO must be a number from 0.5 to 8, not 'abc'"},
        BadRun{"ratio_far_too_large", "QUORBIN_WEB_RATIO=1e9 %D < %S", "dump\n", 1, "not '1e9'"},
        BadRun{"ratio_above_eight", "QUORBIN_WEB_RATIO=8.01 %D < %S", "dump\n", 1, "not '8.01'"},
        BadRun{"ratio_below_a_half", "QUORBIN_WEB_RATIO=0.49 %D < %S", "dump\n", 1, "not '0.49'"},
        BadRun{"ratio_zero", "QUORBIN_WEB_RATIO=0 %D < %S", "dump\n", 1, "not '0'"},
        BadRun{"ratio_not_finite", "QUORBIN_WEB_RATIO=inf %D < %S", "dump\n", 1, "not 'inf'"},
        BadRun{"ratio_negative", "QUORBIN_WEB_RATIO=-2 %D < %S", "dump\n", 1, "not '-2'"},
        // The browser cannot run under a file size limit it cannot leave, of 512 bytes
        // or of 1 MiB (sh counts blocks of 512 bytes): it dies of SIGXFSZ as it starts, or
        // as it loads the page.
        BadRun{"shot_past_a_hard_file_size_limit", "cd %T && ulimit -f 1 && %D < %S", "shot big.png\n", 1,
               "quorbin-web-drive: the window could not be shown (chromium did not start: killed by "
               "SIGXFSZ, past the file size limit of 512 bytes)"},
        BadRun{"page_past_a_hard_file_size_limit", "ulimit -f 2048 && timeout 20 %D < %S", "shot big.png\n", 1,
               "killed by SIGXFSZ, past the file size limit of 1048576 bytes)"},
        // However the driver ends, even by SIGKILL, its browser ends with it, and every
        // process it started (the line is the test's own).
        BadRun{"driver_killed",
               leavingBrowser + playedUntil("QUORBIN_CHROMIUM=%T/browser %D", "kill -9 $!") + nothingLeft
                   + "echo the driver ended by signal $((s - 128)) >&2; exit $s",
               "", 128 + 9, "the driver ended by signal 9"},
        // SIGTERM while it waits for a line: it ends at once (a line read in a thread of its
        // own must not hold it), its browser too.
        BadRun{"driver_terminated",
               playedUntil("%D", "kill -TERM $!") + nothingLeft
                   + "echo the driver ended by signal $((s - 128)) >&2; exit $s",
               "", 128 + 15, "the driver ended by signal 15"},
        // A browser that ends ends the driver at once, whether it waits for a line (a second
        // after the first line's state line, that line has surely ended) or plays one, and so
        // does a page that crashes. Either way the line says so ("line N: " or the program's
        // name before it).
        BadRun{"browser_killed_between_lines",
               realBrowser
                   + playedUntil("QUORBIN_CHROMIUM=%T/browser timeout 20 %D", "sleep 1 && kill -9 $(cat %T/pid)")
                   + nothingLeft + "exit $s",
               "", 1, "chromium ended: killed by SIGKILL"},
        BadRun{"browser_killed_as_lines_come",
               realBrowser
                   + playedUntil("QUORBIN_CHROMIUM=%T/browser timeout 20 %D",
                                 "trap '' PIPE && kill -9 $(cat %T/pid) && for n in 1 2 3 4 5 "
                                 "6 7 8; do echo dump >&4 || break; done")
                   + nothingLeft + "exit $s",
               "", 1, "chromium ended: killed by SIGKILL"},
        BadRun{"page_crashed", playedUntil("timeout 20 %D", killRenderers) + nothingLeft + "exit $s", "", 1,
               "quorbin-web-drive: the page crashed"}),
    [](const auto& info) { return std::string(info.param.what); });

// The ends of the ratios it takes.
TEST(Driver, OpensThePageAtEveryRatioFromAHalfToEight)
{
    for (const char* ratio : {"0.5", "8"}) {
        const DriverRun run = runShell(std::string("QUORBIN_WEB_RATIO=") + ratio + " %D < %S", "dump\n");
        EXPECT_EQ(run.status, 0) << ratio << ": " << run.errors;
        EXPECT_EQ(run.lines.size(), 1u) << ratio;
    }
}
#endif

} // namespace
