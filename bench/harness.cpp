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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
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

std::vector<std::string> environmentWith(const std::string& display)
{
    std::vector<std::string> env;
    env.reserve(64);
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    return env;
}

// Starts a program; its standard output goes to `out` when given, else to /dev/null.
pid_t spawn(const std::vector<std::string>& args, const std::string& display, const std::string& out = {})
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
    const auto env = environmentWith(display);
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

// A private X server; its display name comes back through -displayfd.
struct Xvfb {
    pid_t pid = -1;
    std::string display;

    Xvfb() = default;
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const std::string fd = std::to_string(fds[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const char* argv[] = {"/usr/bin/Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                              "1024x768x24",   "-nolisten",  "tcp",      nullptr};
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            return false;
        }
        char buffer[32] = {};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (n <= 0)
            return false;
        display = ":" + std::string(buffer, std::size_t(n - (buffer[n - 1] == '\n')));
        return true;
    }
    ~Xvfb()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

struct StartupRun {
    double ms = 0;
    double peakMiB = 0;
};

std::optional<StartupRun> measureStartup(const std::vector<std::string>& args, const std::string& display)
{
    const fs::path out = fs::temp_directory_path() / ("bench-first-frame-" + std::to_string(getpid()));
    const long long start = monotonicNs();
    const pid_t pid = spawn(args, display, out.string());
    if (pid < 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    std::ifstream in(out);
    std::string word;
    long long frame = 0;
    in >> word >> frame;
    fs::remove(out);
    if (word != "first-frame" || frame <= start) {
        std::cerr << "bench-run: " << args[0] << " on " << display << " gave no first frame (status " << status
                  << ")\n";
        return std::nullopt;
    }
    return StartupRun{double(frame - start) / 1e6, double(usage.ru_maxrss) / 1024.0};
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
    std::vector<double> cpuPercent, wakeupsPerSecond;
};

struct IdleResults {
    IdleFigures gameAtStart, baselineAtStart, gameAfterPlay, baselineAfterPlay;
};

// Each run has the game and the baseline open at once, each on an X server of its own: 10 s after
// start they are measured for 10 s; then a few turns are played on both, and 10 s later they are
// measured again.
IdleResults measureIdle(const std::string& quorbin, const std::string& baseline, int runs, int seconds)
{
    struct Running {
        Xvfb x;
        pid_t pid = -1;
        Usage from;
    };
    std::vector<Running> games(static_cast<std::size_t>(runs));
    std::vector<Running> bases(static_cast<std::size_t>(runs));
    for (int r = 0; r < runs; ++r) {
        games[r].x.start();
        bases[r].x.start();
        games[r].pid = spawn({quorbin}, games[r].x.display);
        bases[r].pid = spawn({baseline}, bases[r].x.display);
    }
    auto measure = [&](IdleFigures& game, IdleFigures& base) {
        for (int r = 0; r < runs; ++r) {
            games[r].from = usageOf(games[r].pid);
            bases[r].from = usageOf(bases[r].pid);
        }
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        for (int r = 0; r < runs; ++r) {
            for (auto [running, figures] : {std::pair{&games[r], &game}, std::pair{&bases[r], &base}}) {
                const Usage now = usageOf(running->pid);
                figures->cpuPercent.push_back(100.0 * double(now.cpuNs - running->from.cpuNs) / (seconds * 1e9));
                figures->wakeupsPerSecond.push_back(double(now.wakeups - running->from.wakeups) / seconds);
            }
        }
    };
    IdleResults results;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    measure(results.gameAtStart, results.baselineAtStart);
    for (int r = 0; r < runs; ++r) {
        playAFewTurns(games[r].x.display, "^QUORBIN - ");
        playAFewTurns(bases[r].x.display, "^BASELINE$");
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    measure(results.gameAfterPlay, results.baselineAfterPlay);
    for (int r = 0; r < runs; ++r) {
        for (pid_t pid : {games[r].pid, bases[r].pid}) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    return results;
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

} // namespace

int run(int argc, char* argv[])
{
    if (argc < 2) {
        std::cerr << "usage: bench-run BUILD_DIR\n";
        return 2;
    }
    const fs::path build = fs::absolute(argv[1]);
    const int runs = std::max(1, std::atoi(std::getenv("BENCH_RUNS") ? std::getenv("BENCH_RUNS") : "10"));
    const int seconds = 10;
    const std::string quorbin = (build / "quorbin").string();
    const std::string startup = (build / "bench-startup").string();
    const std::string baseline = (build / "bench-baseline").string();

    Xvfb x;
    if (!x.start()) {
        std::cerr << "bench-run: cannot start Xvfb\n";
        return 1;
    }
    std::vector<double> gameMs, baseMs, gameMiB, baseMiB;
    for (int r = 0; r < runs; ++r) {
        // Alternate which goes first, so that neither always finds the caches warm.
        for (int turn = 0; turn < 2; ++turn) {
            const bool game = (r + turn) % 2 == 0;
            const auto run =
                game ? measureStartup({startup}, x.display) : measureStartup({baseline, "--first-frame"}, x.display);
            if (!run) {
                std::cerr << "bench-run: a start-up run failed\n";
                return 1;
            }
            (game ? gameMs : baseMs).push_back(run->ms);
            (game ? gameMiB : baseMiB).push_back(run->peakMiB);
        }
    }

    std::cerr << "bench-run: idle figures, " << 3 * seconds + 5 << " s...\n";
    const IdleResults idle = measureIdle(quorbin, baseline, runs, seconds);

    std::cerr << "bench-run: Google Benchmark figures...\n";
    const fs::path json = fs::temp_directory_path() / ("bench-clicks-" + std::to_string(getpid()) + ".json");
    const std::string command = "'" + (build / "bench-clicks").string() + "' --benchmark_out='" + json.string()
                                + "' --benchmark_out_format=json >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        std::cerr << "bench-run: bench-clicks failed\n";
        return 1;
    }
    std::ifstream in(json);
    const nlohmann::json results = nlohmann::json::parse(in);
    fs::remove(json);
    auto counter = [&results](const std::string& name, const std::string& key) {
        for (const auto& b : results["benchmarks"])
            if (b["name"].get<std::string>().rfind(name, 0) == 0)
                return b[key].get<double>();
        return 0.0;
    };

    std::vector<Row> rows;
    const double startGame = median(gameMs), startBase = median(baseMs);
    rows.push_back({"start-up to first frame (ms)", fixed(startGame, 1), fixed(startBase, 1),
                    fixed(startGame / startBase, 2) + " x", "<= 1.25 x", startGame <= 1.25 * startBase});
    const double memGame = median(gameMiB), memBase = median(baseMiB);
    rows.push_back({"peak memory (MiB)", fixed(memGame, 1), fixed(memBase, 1), fixed(memGame / memBase, 2) + " x",
                    "<= 1.25 x", memGame <= 1.25 * memBase});
    for (const bool after : {false, true}) {
        const std::string when = after ? " after a game" : " after start";
        const IdleFigures& game = after ? idle.gameAfterPlay : idle.gameAtStart;
        const IdleFigures& base = after ? idle.baselineAfterPlay : idle.baselineAtStart;
        const double cpuGame = median(game.cpuPercent);
        const double cpuBase = median(base.cpuPercent);
        rows.push_back({"idle CPU" + when + " (% of a core)", fixed(cpuGame, 3), fixed(cpuBase, 3),
                        "+" + fixed(cpuGame - cpuBase, 3) + " %", "<= +0.05 %", cpuGame - cpuBase <= 0.05});
        const double wakeGame = median(game.wakeupsPerSecond);
        const double wakeBase = median(base.wakeupsPerSecond);
        rows.push_back({"idle wake-ups" + when + " (/s)", fixed(wakeGame, 2), fixed(wakeBase, 2),
                        "+" + fixed(wakeGame - wakeBase, 2) + " /s", "<= +1 /s", wakeGame - wakeBase <= 1});
    }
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

    std::printf("QUORBIN against the baseline (an empty 776 x 374 Qt window with one label); medians of %d runs\n\n",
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
