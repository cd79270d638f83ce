// A long headless play with GL: the game run by its bot for 500 frames and for 10,000 frames,
// drawing every frame offscreen (--gl) as a window would, each run from a fresh data folder. The
// peak resident size of the long run against the short one's says whether anything (the game's,
// or the GL driver's behind the offscreen surface) grows with the length of a play.
//
// QUIVER_BENCH_LONG_FRAMES=N plays N frames in the long run instead (a quicker look).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int ShortRunFrames = 500;
constexpr int LongRunFrames = 10000;

std::string FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quiver-bench-longrun-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// What one run of the game took from the machine.
struct RunUsage {
    bool ok = false;
    double peakMegabytes = 0;
    double userSeconds = 0;
    double kernelSeconds = 0;
};

// Runs the game headless with GL and the bot for that many frames, and reads its peak resident
// size and CPU times from the kernel's account of the finished process.
RunUsage RunGame(int frames) {
    RunUsage usage;
    const std::string folder = FreshDataFolder();
    if (folder.empty()) return usage;
    std::vector<std::string> args = {QUIVER_BENCH_GAME, "--headless",           "--gl",       "--bot", "--seed", "7",
                                     "--frames",        std::to_string(frames), "--data-dir", folder};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The game's own lines would only cover the benchmark's table.
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage used{};
    if (child > 0 && wait4(child, &status, 0, &used) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        usage.ok = true;
        usage.peakMegabytes = static_cast<double>(used.ru_maxrss) / 1024.0;  // kilobytes on Linux
        usage.userSeconds = static_cast<double>(used.ru_utime.tv_sec) + used.ru_utime.tv_usec * 1e-6;
        usage.kernelSeconds = static_cast<double>(used.ru_stime.tv_sec) + used.ru_stime.tv_usec * 1e-6;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return usage;
}

void BM_PeakResidentSizeOfALongGlRun(benchmark::State& state) {
    int longFrames = LongRunFrames;
    if (const char* frames = std::getenv("QUIVER_BENCH_LONG_FRAMES"); frames && std::atoi(frames) > ShortRunFrames)
        longFrames = std::atoi(frames);
    RunUsage shortRun, longRun;
    for (auto _ : state) {
        shortRun = RunGame(ShortRunFrames);
        longRun = RunGame(longFrames);
        if (!shortRun.ok || !longRun.ok) {
            state.SkipWithError("the game's run failed (no OpenGL ES 3.0 offscreen?)");
            return;
        }
    }
    state.counters["short_frames"] = ShortRunFrames;
    state.counters["long_frames"] = longFrames;
    state.counters["peak_mb_short"] = shortRun.peakMegabytes;
    state.counters["peak_mb_long"] = longRun.peakMegabytes;
    // Goal: at most 1.2, the long run's peak within 20% of the short run's.
    state.counters["peak_growth"] = longRun.peakMegabytes / shortRun.peakMegabytes;
    // A driver that queues frames shows up as time in the kernel (pages mapped and cleared).
    state.counters["long_user_s"] = longRun.userSeconds;
    state.counters["long_kernel_s"] = longRun.kernelSeconds;
}
BENCHMARK(BM_PeakResidentSizeOfALongGlRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
