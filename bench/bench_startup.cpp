// Start-up: the game executable run headless to the end of its first frame, beside the least
// program that shows a first frame with the same context settings (minimal_gl_first_frame).
// Both are timed from the process's start to its exit, so loading the libraries and the driver
// counts for both. The game's GL run draws its frame offscreen (--gl) as a window would; the
// screenshot run adds what a headless screenshot costs (read-back and PNG encoding).
//
// A new device has nothing in the driver's own shader cache. The driver_cache_off runs turn that
// cache off for both programs (MESA_SHADER_CACHE_DISABLE), once from a fresh data folder (a first
// launch: every shader compiled) and once from a data folder a launch before has filled (a second
// launch: the linked programs the game kept, Renderer::ProgramFolder).

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A data folder of its own, so the game's first run starts from a fresh install every time.
std::string FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quiver-bench-startup-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// Seconds from the command's start to its exit; a negative value when it failed.
double RunSeconds(const std::string& command) {
    const auto start = std::chrono::steady_clock::now();
    const int raw = std::system((command + " >/dev/null 2>&1").c_str());
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

// How the game's run gets its first frame.
enum class FirstFrame {
    Gl,
    GlWithScreenshot,
    WithoutGl,
    FirstLaunchWithoutDriverCache,
    SecondLaunchWithoutDriverCache
};

bool WithoutDriverCache(FirstFrame kind) {
    return kind == FirstFrame::FirstLaunchWithoutDriverCache || kind == FirstFrame::SecondLaunchWithoutDriverCache;
}

// The environment a run starts with: the driver's shader cache off where the kind asks.
std::string Environment(FirstFrame kind) { return WithoutDriverCache(kind) ? "MESA_SHADER_CACHE_DISABLE=true " : ""; }

std::string GameCommand(const std::string& folder, FirstFrame kind) {
    std::string command =
        Environment(kind) + std::string(QUIVER_BENCH_GAME) + " --headless --frames 1 --data-dir " + folder;
    if (kind == FirstFrame::Gl || WithoutDriverCache(kind)) command += " --gl";
    if (kind == FirstFrame::GlWithScreenshot) command += " --screenshot 1:" + folder + "/first.png";
    return command;
}

// One iteration runs the game and the minimal program once each, so both see the same machine load.
void BM_FirstFrameAgainstMinimalProgram(benchmark::State& state, FirstFrame kind) {
    double gameTotal = 0;
    double minimalTotal = 0;
    for (auto _ : state) {
        const std::string folder = FreshDataFolder();
        if (folder.empty()) {
            state.SkipWithError("no temporary data folder");
            return;
        }
        // A second launch: one launch before, untimed, keeps the programs in the folder.
        if (kind == FirstFrame::SecondLaunchWithoutDriverCache && RunSeconds(GameCommand(folder, kind)) < 0) {
            state.SkipWithError("the game's first launch failed");
            return;
        }
        const double game = RunSeconds(GameCommand(folder, kind));
        const double minimal = RunSeconds(Environment(kind) + QUIVER_BENCH_MINIMAL_PROGRAM);
        std::filesystem::remove_all(folder);
        if (game < 0 || minimal < 0) {
            state.SkipWithError(game < 0 ? "the game's run failed" : "the minimal program failed");
            return;
        }
        state.SetIterationTime(game);
        gameTotal += game;
        minimalTotal += minimal;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameTotal / runs * 1e3;
    state.counters["minimal_ms"] = minimalTotal / runs * 1e3;
    state.counters["cost_vs_minimal"] = minimalTotal > 0 ? gameTotal / minimalTotal : 0;
}
BENCHMARK_CAPTURE(BM_FirstFrameAgainstMinimalProgram, gl, FirstFrame::Gl)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_FirstFrameAgainstMinimalProgram, gl_and_screenshot, FirstFrame::GlWithScreenshot)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_FirstFrameAgainstMinimalProgram, gl_driver_cache_off_first_launch,
                  FirstFrame::FirstLaunchWithoutDriverCache)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_FirstFrameAgainstMinimalProgram, gl_driver_cache_off_second_launch,
                  FirstFrame::SecondLaunchWithoutDriverCache)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_FirstFrameAgainstMinimalProgram, without_gl, FirstFrame::WithoutGl)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
