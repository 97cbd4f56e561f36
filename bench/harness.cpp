// bench-run: measures the game side by side with the baseline window under Xvfb (start-up to
// first frame, peak memory, idle CPU and wake-ups), runs the Google Benchmark figures, and
// prints one table with the goals.
#include "clickpoints.h"
#include "form1.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Reads from `fd` up to its first newline (or its end), however the writer splits it.
std::optional<std::string> readLine(int fd)
{
    std::string line;
    char c = 0;
    while (line.size() < 4096) {
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n')
            break;
        line += c;
    }
    if (line.empty())
        return std::nullopt;
    return line;
}

// A desktop session's setting for a program started on `display` with the session bus `bus`.
std::vector<std::string> environmentWith(const std::string& display, const std::string& bus)
{
    static const char* const replaced[] = {"DISPLAY=", "QT_QPA_PLATFORM=", "DBUS_SESSION_BUS_ADDRESS="};
    std::vector<std::string> env;
    env.reserve(64);
    for (char** e = environ; *e; ++e) {
        if (std::none_of(std::begin(replaced), std::end(replaced),
                         [e](const char* name) { return std::strncmp(*e, name, std::strlen(name)) == 0; }))
            env.emplace_back(*e);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    if (!bus.empty())
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    return env;
}

// Starts a program; its standard output goes to `out` when given, else to /dev/null.
pid_t spawn(const std::vector<std::string>& args, const std::string& display, const std::string& bus,
            const std::string& out = {})
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto env = environmentWith(display, bus);
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// A helper process that writes one line on a pipe whose number its arguments take in place of
// "{fd}": Xvfb's display number or dbus-daemon's address. Ended with SIGTERM when dropped.
struct Server {
    pid_t pid = -1;
    std::string line;

    Server() = default;
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool start(std::vector<std::string> args)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        for (auto& a : args) {
            if (const auto at = a.find("{fd}"); at != std::string::npos)
                a.replace(at, 4, std::to_string(fds[1]));
        }
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid = -1;
            close(fds[0]);
            return false;
        }
        const auto read = readLine(fds[0]);
        close(fds[0]);
        if (!read)
            return false;
        line = *read;
        return true;
    }
    ~Server()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// A private X server as a desktop runs one: it stays as it is when a client leaves (-noreset),
// where Xvfb's default resets the server after each last client, work the next client waits for.
// Its display name comes back through -displayfd.
struct Xvfb {
    Server server;
    std::string display;

    bool start()
    {
        if (!server.start(
                {"/usr/bin/Xvfb", "-displayfd", "{fd}", "-noreset", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}))
            return false;
        display = ":" + server.line;
        return true;
    }
};

// A session bus of its own for one program, as a desktop session has one running before any
// program starts; without one, Qt would start a bus itself on the way to its first frame.
struct SessionBus {
    Server server;

    bool start()
    {
        return server.start({"/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"});
    }
    const std::string& address() const { return server.line; }
};

// The start-up steps the programs mark, in order, and what each covers: from the previous step
// marked (from the spawn for the first) to this one. A program marks only the steps it has.
struct Step {
    const char* mark;
    const char* what;
};
constexpr Step Steps[] = {
    {"main", "exec and linking, to main"}, {"platform", "platform check"},
    {"application", "QApplication"},       {"fonts", "font database"},
    {"style", "style and faces"},          {"window", "widgets"},
    {"load", "load and first sync"},       {"show", "show"},
    {"expose", "show to expose"},          {"paint", "expose to first paint"},
    {"frame", "first paint and flush"},
};
constexpr std::size_t StepCount = std::size(Steps);

struct StartupRun {
    double ms = 0;
    double peakMiB = 0;
    // CPU time of the whole run, first frame and what follows it to the exit; on a loaded machine
    // it spreads less than the time to the frame, which waits for the processor too.
    double cpuMs = 0;
    // Milliseconds per step of Steps; negative where the program does not mark it.
    std::array<double, StepCount> stepMs{};
    // The window icon set after the first frame, milliseconds after it; negative if it was not.
    double iconAfterMs = -1;
};

// Runs a program that prints "mark STEP NS" lines (CLOCK_MONOTONIC) and quits at its first frame.
std::optional<StartupRun> measureStartup(const std::vector<std::string>& args, const std::string& display)
{
    SessionBus bus;
    if (!bus.start()) {
        std::cerr << "bench-run: cannot start dbus-daemon\n";
        return std::nullopt;
    }
    const fs::path out = fs::temp_directory_path() / ("bench-first-frame-" + std::to_string(getpid()));
    const long long start = monotonicNs();
    const pid_t pid = spawn(args, display, bus.address(), out.string());
    if (pid < 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    std::map<std::string, long long> marks;
    {
        std::ifstream in(out);
        std::string word, step;
        long long ns = 0;
        while (in >> word >> step >> ns) {
            if (word == "mark")
                marks[step] = ns;
        }
    }
    fs::remove(out);
    if (!marks.count("frame") || marks["frame"] <= start) {
        std::cerr << "bench-run: " << args[0] << " on " << display << " gave no first frame (status " << status
                  << ")\n";
        return std::nullopt;
    }
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    StartupRun run{double(marks["frame"] - start) / 1e6, double(usage.ru_maxrss) / 1024.0,
                   ms(usage.ru_utime) + ms(usage.ru_stime)};
    long long previous = start;
    for (std::size_t n = 0; n < StepCount; ++n) {
        const auto found = marks.find(Steps[n].mark);
        run.stepMs[n] = found == marks.end() ? -1 : double(found->second - previous) / 1e6;
        if (found != marks.end())
            previous = found->second;
    }
    if (marks.count("icon"))
        run.iconAfterMs = double(marks["icon"] - marks["frame"]) / 1e6;
    return run;
}

// CPU time (ns) and voluntary context switches of all the threads of a process.
struct Usage {
    long long cpuNs = 0;
    long long wakeups = 0;
};

Usage usageOf(pid_t pid)
{
    Usage u;
    const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
    std::error_code ec;
    for (const auto& task : fs::directory_iterator(tasks, ec)) {
        std::ifstream sched(task.path() / "schedstat");
        long long onCpu = 0;
        if (sched >> onCpu)
            u.cpuNs += onCpu;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                u.wakeups += std::stoll(line.substr(24));
        }
    }
    return u;
}

// A few turns with the pointer on a real X server: the same clicks land on either window. The
// points are where the game's controls lie.
void playAFewTurns(const std::string& display, const std::string& title)
{
    std::string command = "DISPLAY=" + display + " xdotool search --sync --name '" + title + "'";
    const char* names[] = {"Command3(0)", "Command1", "Pict(1)",     "Command1", "Command4(0)", "Command1",
                           "Pict(2)",     "Command1", "Command4(1)", "Command1", "Command4(2)", "Command5"};
    quorbin::QueueRandom random;
    const quorbin::Form1 form(random);
    for (const char* name : names) {
        const auto p = quorbin::clickPoint(form, name);
        if (!p) {
            std::cerr << "bench-run: no control " << name << " to click\n";
            return;
        }
        command +=
            " mousemove --window %1 " + std::to_string(p->x) + " " + std::to_string(p->y) + " click 1 sleep 0.05";
    }
    command += " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        std::cerr << "bench-run: xdotool could not play on " << display << "\n";
}

// Idle CPU (% of one core) and wake-ups per second, one value per run.
struct IdleFigures {
    std::vector<double> cpuPercent, wakeups, wakeupsPerSecond;
};

struct IdleResults {
    IdleFigures gameAtStart, baselineAtStart, gameAfterPlay, baselineAfterPlay;
};

// Each run has the game and the baseline open at once, each on an X server of its own: `settle`
// seconds after start, once the first frames are up, they are measured for two minutes, the
// time in which anything the start left pending (a cache's flush, a deferred job) comes due;
// then a few turns are played on both, and `seconds` later they are measured for `seconds`.
IdleResults measureIdle(const std::string& quorbin, const std::string& baseline, int runs, int settle, int afterStart,
                        int seconds)
{
    struct Running {
        Xvfb x;
        SessionBus bus;
        pid_t pid = -1;
        Usage from;
    };
    std::vector<Running> games(static_cast<std::size_t>(runs));
    std::vector<Running> bases(static_cast<std::size_t>(runs));
    for (int r = 0; r < runs; ++r) {
        for (Running* running : {&games[r], &bases[r]}) {
            if (!running->x.start() || !running->bus.start())
                throw std::runtime_error("cannot start Xvfb or dbus-daemon for the idle figures");
        }
        games[r].pid = spawn({quorbin}, games[r].x.display, games[r].bus.address());
        bases[r].pid = spawn({baseline}, bases[r].x.display, bases[r].bus.address());
    }
    auto measure = [&](IdleFigures& game, IdleFigures& base, int seconds) {
        for (int r = 0; r < runs; ++r) {
            games[r].from = usageOf(games[r].pid);
            bases[r].from = usageOf(bases[r].pid);
        }
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        for (int r = 0; r < runs; ++r) {
            for (auto [running, figures] : {std::pair{&games[r], &game}, std::pair{&bases[r], &base}}) {
                const Usage now = usageOf(running->pid);
                figures->cpuPercent.push_back(100.0 * double(now.cpuNs - running->from.cpuNs) / (seconds * 1e9));
                figures->wakeups.push_back(double(now.wakeups - running->from.wakeups));
                figures->wakeupsPerSecond.push_back(figures->wakeups.back() / seconds);
            }
        }
    };
    IdleResults results;
    std::this_thread::sleep_for(std::chrono::seconds(settle));
    measure(results.gameAtStart, results.baselineAtStart, afterStart);
    for (int r = 0; r < runs; ++r) {
        playAFewTurns(games[r].x.display, "^QUORBIN - ");
        playAFewTurns(bases[r].x.display, "^BASELINE$");
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    measure(results.gameAfterPlay, results.baselineAfterPlay, seconds);
    for (int r = 0; r < runs; ++r) {
        for (pid_t pid : {games[r].pid, bases[r].pid}) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    return results;
}

// The instructions a program runs from its exec to its exit at its first frame, counted by
// callgrind, which the machine's load does not disturb; on an X server and a session bus of its
// own, as a start-up run has them. None when valgrind cannot run it.
std::optional<double> instructionsToFirstFrame(const std::vector<std::string>& args)
{
    Xvfb x;
    SessionBus bus;
    if (!x.start() || !bus.start())
        return std::nullopt;
    const fs::path log = fs::temp_directory_path() / ("bench-callgrind-" + std::to_string(getpid()));
    std::vector<std::string> command{"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                                     "--log-file=" + log.string()};
    command.insert(command.end(), args.begin(), args.end());
    const pid_t pid = spawn(command, x.display, bus.address());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fs::remove(log);
        return std::nullopt;
    }
    std::ifstream in(log);
    std::optional<double> collected;
    for (std::string line; std::getline(in, line);) {
        if (const auto at = line.find("Collected : "); at != std::string::npos)
            collected = std::stod(line.substr(at + 12));
    }
    fs::remove(log);
    return collected;
}

struct Row {
    std::string figure, game, baseline, compared, goal;
    bool met;
};

std::string fixed(double v, int digits)
{
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(digits);
    s << v;
    return s.str();
}

// A runtime directory of the harness's own where the environment gives none, as a desktop
// session gives every program one; removed at the end.
struct RuntimeDirectory {
    fs::path made;

    RuntimeDirectory()
    {
        if (std::getenv("XDG_RUNTIME_DIR"))
            return;
        std::string path = (fs::temp_directory_path() / "bench-runtime-XXXXXX").string();
        if (!mkdtemp(path.data()))
            throw std::runtime_error("cannot make a runtime directory");
        made = path;
        setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    }
    RuntimeDirectory(const RuntimeDirectory&) = delete;
    RuntimeDirectory& operator=(const RuntimeDirectory&) = delete;
    ~RuntimeDirectory()
    {
        if (!made.empty()) {
            std::error_code ec;
            fs::remove_all(made, ec);
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
};

struct StartupResults {
    std::vector<StartupRun> game, baseline;

    static std::vector<double> of(const std::vector<StartupRun>& runs, double StartupRun::*figure)
    {
        std::vector<double> v;
        v.reserve(runs.size());
        for (const StartupRun& r : runs)
            v.push_back(r.*figure);
        return v;
    }
    // One step's times over the runs that marked it.
    static std::vector<double> step(const std::vector<StartupRun>& runs, std::size_t n)
    {
        std::vector<double> v;
        for (const StartupRun& r : runs) {
            if (r.stepMs[n] >= 0)
                v.push_back(r.stepMs[n]);
        }
        return v;
    }
};

// Start-up and peak memory from alternating runs on one X server, each run with a session bus of
// its own.
std::optional<StartupResults> measureStartups(const std::string& startup, const std::string& baseline, int runs)
{
    Xvfb x;
    if (!x.start()) {
        std::cerr << "bench-run: cannot start Xvfb\n";
        return std::nullopt;
    }
    StartupResults results;
    for (int r = 0; r < runs; ++r) {
        // Alternate which goes first, so that neither always finds the caches warm.
        for (int turn = 0; turn < 2; ++turn) {
            const bool game = (r + turn) % 2 == 0;
            const auto run =
                game ? measureStartup({startup}, x.display) : measureStartup({baseline, "--first-frame"}, x.display);
            if (!run) {
                std::cerr << "bench-run: a start-up run failed\n";
                return std::nullopt;
            }
            (game ? results.game : results.baseline).push_back(*run);
        }
    }
    return results;
}

// The value at fraction `q` of the sorted values, between neighbours.
double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const auto below = std::size_t(at);
    const std::size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (at - double(below)) * (v[above] - v[below]);
}

// "Q1-Q3 (MIN-MAX)"
std::string spread(const std::vector<double>& v, int digits)
{
    return fixed(quantile(v, 0.25), digits) + "-" + fixed(quantile(v, 0.75), digits) + " ("
           + fixed(quantile(v, 0), digits) + "-" + fixed(quantile(v, 1), digits) + ")";
}

void printStartupDetail(const StartupResults& results)
{
    const auto gameMs = StartupResults::of(results.game, &StartupRun::ms);
    const auto baseMs = StartupResults::of(results.baseline, &StartupRun::ms);
    const auto gameMiB = StartupResults::of(results.game, &StartupRun::peakMiB);
    const auto baseMiB = StartupResults::of(results.baseline, &StartupRun::peakMiB);
    const auto gameCpu = StartupResults::of(results.game, &StartupRun::cpuMs);
    const auto baseCpu = StartupResults::of(results.baseline, &StartupRun::cpuMs);
    std::printf("\nSpread over the runs: first to third quartile (least to most)\n\n");
    std::printf("| %-28s | %-26s | %-26s |\n", "figure", "quorbin", "baseline");
    std::printf("|%s|%s|%s|\n", std::string(30, '-').c_str(), std::string(28, '-').c_str(),
                std::string(28, '-').c_str());
    std::printf("| %-28s | %-26s | %-26s |\n", "start-up to first frame (ms)", spread(gameMs, 1).c_str(),
                spread(baseMs, 1).c_str());
    std::printf("| %-28s | %-26s | %-26s |\n", "peak memory (MiB)", spread(gameMiB, 2).c_str(),
                spread(baseMiB, 2).c_str());
    std::printf("| %-28s | %-26s | %-26s |\n", "CPU time, whole run (ms)", spread(gameCpu, 1).c_str(),
                spread(baseCpu, 1).c_str());
    std::printf("\nCPU time of the whole run, medians: %s ms against %s ms, %s x.\n", fixed(median(gameCpu), 1).c_str(),
                fixed(median(baseCpu), 1).c_str(), fixed(median(gameCpu) / median(baseCpu), 2).c_str());

    std::printf("\nStart-up step by step (ms, the median of each step; from the step above to this one)\n\n");
    std::printf("| %-28s | %8s | %8s | %10s |\n", "step", "quorbin", "baseline", "difference");
    std::printf("|%s|%s|%s|%s|\n", std::string(30, '-').c_str(), std::string(10, '-').c_str(),
                std::string(10, '-').c_str(), std::string(12, '-').c_str());
    for (std::size_t n = 0; n < StepCount; ++n) {
        const auto game = StartupResults::step(results.game, n);
        const auto base = StartupResults::step(results.baseline, n);
        const double g = game.empty() ? 0 : median(game);
        const double b = base.empty() ? 0 : median(base);
        const std::string difference = (g - b >= 0 ? "+" : "") + fixed(g - b, 2);
        std::printf("| %-28s | %8s | %8s | %10s |\n", Steps[n].what, game.empty() ? "-" : fixed(g, 2).c_str(),
                    base.empty() ? "-" : fixed(b, 2).c_str(), difference.c_str());
    }
    std::vector<double> icon;
    for (const StartupRun& r : results.game) {
        if (r.iconAfterMs >= 0)
            icon.push_back(r.iconAfterMs);
    }
    if (icon.size() == results.game.size())
        std::printf("\nThe game's window icon is set %s ms after its first frame (median).\n",
                    fixed(median(icon), 2).c_str());
    else
        std::printf("\nThe game's window icon was set after its first frame in %zu of %zu runs.\n", icon.size(),
                    results.game.size());
}

std::vector<Row> startupRows(const StartupResults& results)
{
    std::vector<Row> rows;
    const double startGame = median(StartupResults::of(results.game, &StartupRun::ms));
    const double startBase = median(StartupResults::of(results.baseline, &StartupRun::ms));
    rows.push_back({"start-up to first frame (ms)", fixed(startGame, 1), fixed(startBase, 1),
                    fixed(startGame / startBase, 2) + " x", "<= 1.05 x", startGame <= 1.05 * startBase});
    const double memGame = median(StartupResults::of(results.game, &StartupRun::peakMiB));
    const double memBase = median(StartupResults::of(results.baseline, &StartupRun::peakMiB));
    rows.push_back({"peak memory (MiB)", fixed(memGame, 1), fixed(memBase, 1), fixed(memGame / memBase, 2) + " x",
                    "<= 1.03 x", memGame <= 1.03 * memBase});
    return rows;
}

std::optional<Row> instructionRow(const std::string& startup, const std::string& baseline)
{
    const auto game = instructionsToFirstFrame({startup});
    const auto base = instructionsToFirstFrame({baseline, "--first-frame"});
    if (!game || !base) {
        std::cerr << "bench-run: callgrind could not count the instructions to the first frame\n";
        return std::nullopt;
    }
    return Row{"instructions to first frame (M)", fixed(*game / 1e6, 2), fixed(*base / 1e6, 2),
               fixed(*game / *base, 3) + " x",    "<= 1.02 x",           *game <= 1.02 * *base};
}

std::vector<Row> idleRows(const IdleResults& idle, int afterStart)
{
    std::vector<Row> rows;
    for (const bool after : {false, true}) {
        const std::string when = after ? " after a game" : " after start";
        const IdleFigures& game = after ? idle.gameAfterPlay : idle.gameAtStart;
        const IdleFigures& base = after ? idle.baselineAfterPlay : idle.baselineAtStart;
        const double cpuGame = median(game.cpuPercent);
        const double cpuBase = median(base.cpuPercent);
        rows.push_back({"idle CPU" + when + " (% of a core)", fixed(cpuGame, 3), fixed(cpuBase, 3),
                        "+" + fixed(cpuGame - cpuBase, 3) + " %", "<= +0.05 %", cpuGame - cpuBase <= 0.05});
        if (!after) {
            // Not one more than the baseline's: the idle window has nothing to do.
            const double wakeGame = median(game.wakeups);
            const double wakeBase = median(base.wakeups);
            rows.push_back({"idle wake-ups, " + std::to_string(afterStart) + " s after start", fixed(wakeGame, 0),
                            fixed(wakeBase, 0), "+" + fixed(wakeGame - wakeBase, 0), "<= +0", wakeGame <= wakeBase});
            continue;
        }
        const double wakeGame = median(game.wakeupsPerSecond);
        const double wakeBase = median(base.wakeupsPerSecond);
        rows.push_back({"idle wake-ups" + when + " (/s)", fixed(wakeGame, 2), fixed(wakeBase, 2),
                        "+" + fixed(wakeGame - wakeBase, 2) + " /s", "<= +1 /s", wakeGame - wakeBase <= 1});
    }
    return rows;
}

// Runs bench-clicks on the benchmarks that `filter` matches, with `environment` ("NAME=value ...")
// before it; its results, or null when it fails.
std::optional<nlohmann::json> runBenchClicks(const fs::path& build, const std::string& filter,
                                             const std::string& environment)
{
    const fs::path json = fs::temp_directory_path() / ("bench-clicks-" + std::to_string(getpid()) + ".json");
    const std::string command = environment + " '" + (build / "bench-clicks").string() + "' --benchmark_filter='"
                                + filter + "' --benchmark_out='" + json.string()
                                + "' --benchmark_out_format=json >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        std::cerr << "bench-run: bench-clicks failed\n";
        fs::remove(json);
        return std::nullopt;
    }
    std::ifstream in(json);
    nlohmann::json results = nlohmann::json::parse(in);
    fs::remove(json);
    return results;
}

std::optional<std::vector<Row>> googleBenchmarkRows(const fs::path& build)
{
    // The heap figures in a run of their own, where a freed block goes back to the heap's count at
    // once: glibc's per-thread cache and fast bins, which hold freed blocks as in use, are off.
    // The timings run with the heap as a player's program has it.
    std::optional<nlohmann::json> timed = runBenchClicks(build, "BM_(Core|Click)", "");
    std::optional<nlohmann::json> heap =
        runBenchClicks(build, "BM_HeapKept", "GLIBC_TUNABLES=glibc.malloc.tcache_count=0:glibc.malloc.mxfast=0");
    if (!timed || !heap)
        return std::nullopt;
    nlohmann::json results = *timed;
    for (const auto& b : (*heap)["benchmarks"])
        results["benchmarks"].push_back(b);
    auto counter = [&results](const std::string& name, const std::string& key) {
        for (const auto& b : results["benchmarks"])
            if (b["name"].get<std::string>().rfind(name, 0) == 0)
                return b[key].get<double>();
        return 0.0;
    };
    std::vector<Row> rows;
    const double clickMedian = counter("BM_ClickToPixels/", "median_us");
    const double clickP99 = counter("BM_ClickToPixels/", "p99_us");
    const double baseMedian = counter("BM_ClickToPixelsBaseline", "median_us");
    const double baseP99 = counter("BM_ClickToPixelsBaseline", "p99_us");
    rows.push_back({"click to pixels, median (us)", fixed(clickMedian, 0), fixed(baseMedian, 0),
                    fixed(clickMedian / baseMedian, 2) + " x", "<= 1000 us", clickMedian <= 1000});
    rows.push_back({"click to pixels, 99th percentile (us)", fixed(clickP99, 0), fixed(baseP99, 0),
                    fixed(clickP99 / baseP99, 2) + " x", "<= 2000 us", clickP99 <= 2000});
    const double core = counter("BM_CoreGame", "real_time");
    const double allocs = counter("BM_CoreGame", "allocs_per_event");
    rows.push_back({"whole game in the core (us)", fixed(core, 2), "-", "-", "<= 20 us", core <= 20});
    rows.push_back({"heap allocations per event", fixed(allocs, 3), "-", "-", "0", allocs == 0});
    const double kept = counter("BM_HeapKept/0", "bytes_kept_per_1000_events");
    const double keptListening = counter("BM_HeapKept/1", "bytes_kept_per_1000_events");
    // Qt's hash tables of accessible objects move by some tens of bytes per 1,000 events from run
    // to run as the objects come and go, without growing: within one heap block of 0 counts as 0.
    const double noise = 64;
    rows.push_back({"heap kept per 1,000 events (B)", fixed(kept, 0), "-", "-", "0 +- 64", std::abs(kept) <= noise});
    rows.push_back({"the same, a screen reader listening (B)", fixed(keptListening, 0), "-", "-", "0 +- 64",
                    std::abs(keptListening) <= noise});
    return rows;
}

// Prints the table; true when every goal is met.
bool printTable(const std::vector<Row>& rows, int runs)
{
    std::printf("QUORBIN against the baseline (an empty 776 x 374 Qt window with one label); start-up and memory:\n"
                "medians of %d alternating runs\n\n",
                runs);
    std::printf("| %-40s | %10s | %10s | %12s | %10s | %-4s |\n", "figure", "quorbin", "baseline", "compared", "goal",
                "met");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(12, '-').c_str(),
                std::string(12, '-').c_str(), std::string(14, '-').c_str(), std::string(12, '-').c_str(),
                std::string(6, '-').c_str());
    bool all = true;
    for (const Row& row : rows) {
        std::printf("| %-40s | %10s | %10s | %12s | %10s | %-4s |\n", row.figure.c_str(), row.game.c_str(),
                    row.baseline.c_str(), row.compared.c_str(), row.goal.c_str(), row.met ? "yes" : "NO");
        all = all && row.met;
    }
    return all;
}

int envInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

} // namespace

// bench-run BUILD_DIR [startup]: with "startup", only the start-up and memory figures.
int run(int argc, char* argv[])
{
    if (argc < 2 || (argc > 2 && std::strcmp(argv[2], "startup") != 0)) {
        std::cerr << "usage: bench-run BUILD_DIR [startup]\n";
        return 2;
    }
    const bool startupOnly = argc > 2;
    const fs::path build = fs::absolute(argv[1]);
    const int runs = std::max(1, envInt("BENCH_RUNS", 40));
    const int idleRuns = std::max(1, envInt("BENCH_IDLE_RUNS", 5));
    const int seconds = 10;
    const int settle = 5;
    const int afterStart = std::max(1, envInt("BENCH_IDLE_SECONDS", 120));
    const RuntimeDirectory runtime;

    std::cerr << "bench-run: start-up, " << runs << " alternating runs...\n";
    const auto startups =
        measureStartups((build / "bench-startup").string(), (build / "bench-baseline").string(), runs);
    if (!startups)
        return 1;
    std::vector<Row> rows = startupRows(*startups);
    std::cerr << "bench-run: instructions to the first frame, under callgrind...\n";
    const auto instructions = instructionRow((build / "bench-startup").string(), (build / "bench-baseline").string());
    if (!instructions)
        return 1;
    rows.push_back(*instructions);
    if (!startupOnly) {
        std::cerr << "bench-run: idle figures, " << settle + afterStart + 2 * seconds + 5 << " s...\n";
        const auto idle = idleRows(measureIdle((build / "quorbin").string(), (build / "bench-baseline").string(),
                                               idleRuns, settle, afterStart, seconds),
                                   afterStart);
        rows.insert(rows.end(), idle.begin(), idle.end());
        std::cerr << "bench-run: Google Benchmark figures...\n";
        const auto google = googleBenchmarkRows(build);
        if (!google)
            return 1;
        rows.insert(rows.end(), google->begin(), google->end());
    }
    const bool all = printTable(rows, runs);
    printStartupDetail(*startups);
    return all ? 0 : 3;
}

int main(int argc, char* argv[])
{
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "bench-run: " << e.what() << "\n";
        return 1;
    }
}
