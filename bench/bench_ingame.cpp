// The in-game scene's heaviest moments on stage 8, played by the bot through the real scene
// files: the catch window of a group (arrows with trails in slow motion, the hand markers, the
// catch ray every frame), and a beaten group falling as ragdolls while the next group shoots.
// Each is measured per frame, simulation alone and with rendering, beside the engine's empty
// frame, with the split into physics, rendering and the rest, and the heap allocations per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BotSightReader.h"
#include "bench/AllocationCounter.h"
#include "game/CommonData.h"
#include "game/GameComponents.h"
#include "game/SceneManager.h"
#include "game/ingame/Character.h"
#include "game/ingame/Enemy.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/DataFolder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletBlockPool.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/resources/JsonSceneSource.h"
#include "platform/resources/Resources.h"
#include "storage/CryptSettings.h"
#include "storage/SaveStore.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float Dt = 1.0f / 60;

// Notes the time at its place among the systems of a stage; a pair of them around one of the
// engine's systems times it without touching it.
class TimeMark : public Platform::FrameSystem {
public:
    TimeMark(Platform::World& world, Platform::FrameStage stage) : _world(world) { world.AddSystem(stage, *this); }
    ~TimeMark() override { _world.RemoveSystem(*this); }
    void Step(float) override { at = Clock::now(); }
    Clock::time_point at;

private:
    Platform::World& _world;
};

// Adds up the time between two marks, per step of their stage.
struct Span {
    Span(Platform::World& world, Platform::FrameStage stage, const std::function<void()>& addSystem)
        : begin(world, stage) {
        addSystem();
        end = std::make_unique<Tail>(world, stage, *this);
    }
    class Tail : public TimeMark {
    public:
        Tail(Platform::World& world, Platform::FrameStage stage, Span& span) : TimeMark(world, stage), _span(span) {}
        void Step(float dt) override {
            TimeMark::Step(dt);
            _span.seconds += std::chrono::duration<double>(at - _span.begin.at).count();
        }

    private:
        Span& _span;
    };
    TimeMark begin;
    std::unique_ptr<Tail> end;
    double seconds = 0;
};

// A run of the game from its boot scene, with a private data folder, the bot at the controls
// and every system timed.
class Match {
public:
    explicit Match(bool render)
        : _data(std::filesystem::temp_directory_path() / ("quiver-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_data);
        Platform::DataFolder::SetPath(_data.string());
        Platform::Resources::SetAssetRoot(QUIVER_BENCH_ASSET_DIR);
        // Without the settings the match still runs; its saves fail, which the figures then show.
        if (std::string error; !Talvo::Engine::CryptSettings::LoadFromAssetFolder(QUIVER_BENCH_ASSET_DIR, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        SaveStore::ResetForTests();
        Project::RegisterGameComponents();
        // Physics and rendering are each made between two marks of their stage, so the marks run
        // around them. (The animation and particle systems are made afresh once emptied, which
        // puts them after any marks; their time counts with the game's below.)
        using Stage = Platform::FrameStage;
        _physics = std::make_unique<Span>(world, Stage::Physics, [&] { Platform::PhysicsWorld::Of(world); });
        if (render) {
            _rendering = std::make_unique<Span>(world, Stage::Render, [&] {
                std::string error;
                _window = Platform::Window::OpenOffscreen(Platform::Window::DefaultWidth,
                                                          Platform::Window::DefaultHeight, error);
                if (_window) _renderer = Platform::Renderer::Create(world, *_window, error);
            });
        }
        world.SetSceneSource(std::make_unique<Platform::JsonSceneSource>());
        world.OpenScene("Boot");
        Project::CommonData& data = *Project::SceneManager::Instance()->CommonData();
        data.SetStageId(8);
        // A player who reached stage 8 has caught before: no teaching hint, no first-catch save.
        data.SetIsTutorialDone(true);
        data.SavePlayData();
    }
    ~Match() {
        _rendering.reset();
        _renderer.reset();
        SaveStore::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
    }

    bool CanRender() const { return _renderer != nullptr; }

    // The bot looks and queues its finger's events; not the game's own cost.
    void BotActs() { _bot.Step(world); }
    void Frame() {
        BotActs();
        world.Frame(Dt);
    }
    // Plays until pred holds; false after maxSeconds of game time.
    bool PlayUntil(const std::function<bool()>& pred, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / Dt); ++i) {
            Frame();
            if (pred()) return true;
        }
        return false;
    }

    // What the screen shows, as the bot sees it.
    const QuiverApp::BotSight& Sight() {
        QuiverApp::ReadBotSight(world, _sight, _sightScratch);
        return _sight;
    }
    // Enemies of the stage turned into ragdolls so far.
    int Ragdolls() {
        int count = 0;
        std::vector<Project::Enemy*> enemies;
        for (std::size_t r = 0; r < world.SceneAt(0).RootCount(); ++r)
            world.SceneAt(0).Root(r).GetComponentsInChildren<Project::Enemy>(enemies);
        for (const Project::Enemy* enemy : enemies) count += enemy->GetCharacter()->IsRagdoll();
        return count;
    }

    double PhysicsSeconds() const { return _physics->seconds; }
    double RenderSeconds() const { return _rendering ? _rendering->seconds : 0; }

    Platform::World world;

private:
    std::filesystem::path _data;
    QuiverApp::BotDriver _bot;
    QuiverApp::BotSight _sight;
    QuiverApp::BotSightScratch _sightScratch;
    std::unique_ptr<Span> _physics, _rendering;
    std::unique_ptr<Platform::Window> _window;
    std::unique_ptr<Platform::Renderer> _renderer;
};

// One measured frame. A function of its own, never inlined, so callgrind can count the measured
// frames alone: --toggle-collect='(anonymous namespace)::MeasuredFrame(Platform::World&)'.
[[gnu::noinline]] void MeasuredFrame(Platform::World& world) { world.Frame(Dt); }

// Measures frames of a moment of the match: getThere plays a fresh match up to it, stillThere
// tells whether the moment goes on; a moment that ends is played afresh, untimed.
void MeasureMoment(benchmark::State& state, const std::function<bool(Match&)>& getThere,
                   const std::function<bool(Match&)>& stillThere) {
    const bool render = state.range(0) != 0;
    std::unique_ptr<Match> match;
    auto start = [&] {
        match.reset();
        match = std::make_unique<Match>(render);
        if (render && !match->CanRender()) return false;
        return getThere(*match);
    };
    if (!start()) {
        state.SkipWithError(render ? "no OpenGL ES 3.0 context, or the moment never came" : "the moment never came");
        return;
    }
    double total = 0, physics = 0, rendering = 0;
    std::size_t allocations = 0, news = 0, frames = 0;
    // Allocations of each frame, to tell steady play from the frames of one-off events (a shot, a
    // catch, a throw make objects); room is made up front so keeping the figure allocates nothing.
    std::vector<std::size_t> perFrame, newPerFrame;
    perFrame.reserve(static_cast<std::size_t>(state.max_iterations));
    newPerFrame.reserve(perFrame.capacity());
    for (auto _ : state) {
        if (!stillThere(*match)) {
            state.PauseTiming();
            const bool ok = start();
            state.ResumeTiming();
            if (!ok) {
                state.SkipWithError("the moment never came again");
                return;
            }
        }
        const double p0 = match->PhysicsSeconds(), r0 = match->RenderSeconds();
        match->BotActs();
        const std::size_t heap = QuiverBench::AllocationCount(), newHeap = QuiverBench::NewCount();
        const auto t0 = Clock::now();
        MeasuredFrame(match->world);
        total += std::chrono::duration<double>(Clock::now() - t0).count();
        const std::size_t frameAllocations = QuiverBench::AllocationCount() - heap;
        allocations += frameAllocations;
        const std::size_t frameNews = QuiverBench::NewCount() - newHeap;
        news += frameNews;
        if (perFrame.size() < perFrame.capacity()) {
            perFrame.push_back(frameAllocations);
            newPerFrame.push_back(frameNews);
        }
        physics += match->PhysicsSeconds() - p0;
        rendering += match->RenderSeconds() - r0;
        ++frames;
    }
    const double n = frames ? static_cast<double>(frames) : 1;
    auto us = [&](double seconds) { return benchmark::Counter(seconds / n * 1e6); };
    state.counters["physics_us"] = us(physics);
    state.counters["render_us"] = us(rendering);
    // The game's hooks and routines, animation, particles, input, UI and scene work.
    state.counters["game_anim_particles_us"] = us(total - physics - rendering);
    state.counters["simulation_us"] = us(total - rendering);
    // Every heap allocation, the one-off events' included, over all frames.
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / n);
    // The operator new calls alone: the game's and engine's C++ code, without the GL driver's mallocs.
    state.counters["new_per_frame"] = benchmark::Counter(static_cast<double>(news) / n);
    // Steady play: the allocations of the middle frame (0 when most frames allocate nothing), and
    // the share of frames that allocate at all; each for every heap call and for operator new alone.
    auto median = [](std::vector<std::size_t>& counts) {
        if (counts.empty()) return benchmark::Counter(0);
        std::nth_element(counts.begin(), counts.begin() + counts.size() / 2, counts.end());
        return benchmark::Counter(static_cast<double>(counts[counts.size() / 2]));
    };
    auto allocatingShare = [](const std::vector<std::size_t>& counts) {
        const auto allocating = std::count_if(counts.begin(), counts.end(), [](std::size_t a) { return a > 0; });
        return benchmark::Counter(counts.empty() ? 0 : 100.0 * static_cast<double>(allocating) / counts.size());
    };
    state.counters["allocating_frames_pct"] = allocatingShare(perFrame);
    state.counters["new_frames_pct"] = allocatingShare(newPerFrame);
    state.counters["median_allocs_per_frame"] = median(perFrame);
    state.counters["median_new_per_frame"] = median(newPerFrame);
}

// Heap allocations in the first second of each of the stage's first two falls, in a fresh
// process: the first fall after start-up against a later one, so anything the physics makes on
// its first use (Bullet's block lists, its solver's arrays) shows as the difference. Defined first
// so that it runs before any other benchmark of the program has let a ragdoll fall; run it alone
// (--benchmark_filter=FirstFall) for a figure that nothing before it warmed.
void BM_FirstFallAgainstALaterOne(benchmark::State& state) {
    std::size_t firstFall = 0, laterFall = 0, firstBullet = 0, laterBullet = 0;
    for (auto _ : state) {
        Match match(false);
        // Allocations over one second of play from the moment the count of ragdolls passes
        // `beyond`; false when no such fall comes within the time allowed.
        auto fallAllocations = [&](int beyond, std::size_t& heap, std::size_t& bullet) {
            if (!match.PlayUntil([&] { return match.Ragdolls() > beyond; }, 60)) return false;
            const std::size_t heap0 = QuiverBench::AllocationCount();
            const std::size_t bullet0 = Platform::PhysicsDetail::BulletBlockPool::HeapBlocks();
            for (int i = 0; i < static_cast<int>(1 / Dt); ++i) match.Frame();
            heap = QuiverBench::AllocationCount() - heap0;
            bullet = Platform::PhysicsDetail::BulletBlockPool::HeapBlocks() - bullet0;
            return true;
        };
        if (!fallAllocations(0, firstFall, firstBullet)) {
            state.SkipWithError("no group fell");
            return;
        }
        const int fallen = match.Ragdolls();
        if (!fallAllocations(fallen, laterFall, laterBullet)) {
            state.SkipWithError("no second group fell");
            return;
        }
    }
    state.counters["first_fall_allocs"] = static_cast<double>(firstFall);
    state.counters["later_fall_allocs"] = static_cast<double>(laterFall);
    // Of those, the blocks Bullet's allocator had to take from the heap (its kept lists were empty).
    state.counters["first_fall_bullet_blocks"] = static_cast<double>(firstBullet);
    state.counters["later_fall_bullet_blocks"] = static_cast<double>(laterBullet);
}
BENCHMARK(BM_FirstFallAgainstALaterOne)->Iterations(1)->Unit(benchmark::kSecond);

// QUIVER_BENCH_FRAMES=N measures exactly N frames of a moment, so that two builds under callgrind
// count the same frames; without it Google Benchmark picks the count from the times.
void FramesFromEnvironment(benchmark::internal::Benchmark* benchmark) {
    if (const char* frames = std::getenv("QUIVER_BENCH_FRAMES"); frames && std::atoi(frames) > 0)
        benchmark->Iterations(std::atoi(frames));
}

bool InCatchWindowWithArrows(Match& match) {
    const QuiverApp::BotSight& sight = match.Sight();
    return !sight.catchMarkers.empty() && !sight.incomingArrows.empty();
}

// The first group's catch window: three arrows in slow motion with their trails, the markers, no
// ragdoll falling.
void BM_Stage8CatchWindow(benchmark::State& state) {
    MeasureMoment(
        state, [](Match& m) { return m.PlayUntil([&] { return InCatchWindowWithArrows(m); }, 20); },
        [](Match& m) { return InCatchWindowWithArrows(m) && m.Ragdolls() == 0; });
}
BENCHMARK(BM_Stage8CatchWindow)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("render")
    ->Apply(FramesFromEnvironment)
    ->Unit(benchmark::kMillisecond);

// The first beaten group falling during its first second, while the next group draws and shoots.
void BM_Stage8GroupFallsWhileTheNextShoots(benchmark::State& state) {
    static double fellAt = 0;
    MeasureMoment(
        state,
        [](Match& m) {
            const bool fell = m.PlayUntil([&] { return m.Ragdolls() > 0; }, 30);
            fellAt = m.world.GetClock().GameTime();
            return fell;
        },
        [](Match& m) { return m.world.GetClock().GameTime() - fellAt < 1.0; });
}
BENCHMARK(BM_Stage8GroupFallsWhileTheNextShoots)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("render")
    ->Apply(FramesFromEnvironment)
    ->Unit(benchmark::kMillisecond);

// The engine's own frame with nothing in it, for comparison.
void BM_EmptyFrame(benchmark::State& state) {
    Platform::World world;
    world.CreateScene("Empty");
    for (int i = 0; i < 10; ++i) world.Frame(Dt);
    const std::size_t heap = QuiverBench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        world.Frame(Dt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(QuiverBench::AllocationCount() - heap) / (frames ? frames : 1));
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
