// Start-up time: from starting the process to the main window's first paint, for the program's
// MainWindow and, as the floor, for a bare QMainWindow started the same way; and for the part of
// the window's form that its first paint shows, alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

std::string binDir()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    path[n] = '\0';
    std::string dir(path);
    return dir.substr(0, dir.rfind('/'));
}

// Seconds from spawning `program` until it prints its first line; -1 when it failed. The CPU
// seconds the child used until it ended (right at its first paint) go to `cpuSeconds`.
double timeToShown(const std::string &program, double *cpuSeconds = nullptr)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program.c_str()), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    char line[16] = {};
    const ssize_t got = read(out[0], line, sizeof line - 1);
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (cpuSeconds)
        *cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
                      + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (got <= 0 || std::strncmp(line, "shown", 5) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

void runStartup(benchmark::State &state, const char *child)
{
    const std::string program = binDir() + "/" + child;
    for (auto _ : state) {
        const double seconds = timeToShown(program);
        if (seconds < 0) {
            state.SkipWithError("the window did not show");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartupBareWindow(benchmark::State &state) { runStartup(state, "bench_startup_child_bare"); }
void BM_StartupMainWindow(benchmark::State &state) { runStartup(state, "bench_startup_child_app"); }

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A window beside its floor in one run: the two start in turns, so that whatever else the
// machine does weighs on both alike. The medians of the time to the first paint and their ratio
// are reported as counters, and so are those of the CPU time each start took (cpu_ratio), which
// other work on the machine disturbs less.
void runBesideFloor(benchmark::State &state, const char *child)
{
    const std::string bare = binDir() + "/bench_startup_child_bare";
    const std::string program = binDir() + "/" + child;
    std::vector<double> bareMs, appMs, bareCpuMs, appCpuMs, pairRatios;
    for (auto _ : state) {
        double floorCpu = 0, programCpu = 0;
        const double floorSeconds = timeToShown(bare, &floorCpu);
        const double programSeconds = timeToShown(program, &programCpu);
        if (floorSeconds < 0 || programSeconds < 0) {
            state.SkipWithError("a window did not show");
            return;
        }
        pairRatios.push_back(programSeconds / floorSeconds);
        bareMs.push_back(floorSeconds * 1000);
        appMs.push_back(programSeconds * 1000);
        bareCpuMs.push_back(floorCpu * 1000);
        appCpuMs.push_back(programCpu * 1000);
        state.SetIterationTime(programSeconds);
    }
    state.counters["floor_ms"] = median(bareMs);
    state.counters["program_ms"] = median(appMs);
    state.counters["ratio"] = median(appMs) / median(bareMs);
    // The median of each start's ratio to the floor's start just before it: a machine whose speed
    // drifts during the run weighs on both starts of a pair alike.
    state.counters["pair_ratio"] = median(pairRatios);
    state.counters["floor_cpu_ms"] = median(bareCpuMs);
    state.counters["program_cpu_ms"] = median(appCpuMs);
    state.counters["cpu_ratio"] = median(appCpuMs) / median(bareCpuMs);
}

// The program's window beside the bare one.
void BM_StartupBesideFloor(benchmark::State &state) { runBesideFloor(state, "bench_startup_child_app"); }

// Only the part of the window's form that the first paint shows (no controllers, no design, no
// data, nothing behind another tab) beside the bare window: what a start that built everything
// else later could come down to at best.
void BM_StartupVisibleFormBesideFloor(benchmark::State &state)
{
    runBesideFloor(state, "bench_startup_child_visible");
}

} // namespace

// Headless and with a throw-away settings folder, like the tests.
static const bool environmentSet = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_LOGGING_RULES", "qt.qpa.*=false", 0);
    return true;
}();

BENCHMARK(BM_StartupBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupBesideFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);
BENCHMARK(BM_StartupVisibleFormBesideFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

BENCHMARK_MAIN();
