// The cost of one engine frame in a steady state, and the heap allocations it makes.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace Platform;

namespace {

// Does a little work every frame, as a typical game component would.
class Spinner : public Component {
public:
    void OnFrame() override {
        Transform& t = GetTransform();
        t.SetLocalEulerAngles({0, _angle += 1.0f, 0});
    }

private:
    float _angle = 0;
};

// Owns a task that waits in a loop, as effect timers and scene routines do.
class Waiter : public Component {
public:
    static FrameTask CoWaitForever(Waiter* self) {
        for (;;) {
            co_await WaitSeconds{0.5f};
            ++self->_wakeUps;
        }
    }

private:
    int _wakeUps = 0;
};

void BM_FrameWith1000HooksAnd200Tasks(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    for (int i = 0; i < 1000; ++i) SceneObject::Create("Spinner")->AddComponent<Spinner>();
    for (int i = 0; i < 200; ++i) {
        auto* waiter = SceneObject::Create("Waiter")->AddComponent<Waiter>();
        waiter->StartTask(Waiter::CoWaitForever(waiter));
    }
    // Let every component pass its first frame so only steady-state work remains.
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);

    const std::size_t allocationsBefore = QuiverBench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        world.Frame(1.0f / 60);
        ++frames;
    }
    const std::size_t allocations = QuiverBench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWith1000HooksAnd200Tasks)->Unit(benchmark::kMicrosecond);

// Tasks that wait on a condition each frame, and on another task, as the in-game sequences do.
class Watcher : public Component {
public:
    int counter = 0;
    void OnFrame() override { ++counter; }

    static FrameTask CoEveryTenthFrame(Watcher* self) {
        for (;;) {
            co_await WaitUntil{[self] { return self->counter % 10 == 0; }};
            co_await NextFrame{};
        }
    }
    static FrameTask CoWaitOn(TaskHandle other) { co_await other; }
};

void BM_FrameWith200PredicateWaitsAndTaskWaits(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    for (int i = 0; i < 200; ++i) {
        auto* watcher = SceneObject::Create("Watcher")->AddComponent<Watcher>();
        const TaskHandle loop = watcher->StartTask(Watcher::CoEveryTenthFrame(watcher));
        watcher->StartTask(Watcher::CoWaitOn(loop));
    }
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);

    const std::size_t allocationsBefore = QuiverBench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        world.Frame(1.0f / 60);
        ++frames;
    }
    const std::size_t allocations = QuiverBench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
}
BENCHMARK(BM_FrameWith200PredicateWaitsAndTaskWaits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
