// The per-frame cost of the sound service with a busy pool: looping sounds fading in and out
// and being recycled, and the heap allocations that steady state makes (the target is none).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "framework/sound/SoundManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"

using namespace Platform;

namespace {

constexpr int Voices = 8;
constexpr float FrameTime = 1.0f / 60;

void BM_SoundFrameWithEightFadingVoices(benchmark::State& state) {
    RegisterAudioComponents();
    Resources::SetAssetRoot(QUIVER_BENCH_ASSET_DIR);
    World world;
    world.CreateScene("Bench");
    SceneObject* object = SceneObject::Create("SoundManager");
    object->AddComponent<AudioListener>();
    auto* manager = object->AddComponent<Orvik::SoundManager>();
    manager->Initialize({"Common/SE/SE{0:D3}", "Common/BGM/BGM{0:D3}"});

    std::shared_ptr<Orvik::Sound> voices[Voices];
    int next = 0;
    std::size_t frame = 0;
    // Every 15 frames one voice fades out and a new one fades in on a recycled source.
    auto step = [&] {
        if (frame % 15 == 0) {
            if (voices[next]) voices[next]->Stop(0.25f);
            voices[next] = manager->PlaySound(0, 1, true, 0.5f, 1.0f, 0.25f);
            next = (next + 1) % Voices;
        }
        world.Frame(FrameTime);
        ++frame;
    };
    for (int i = 0; i < 600; ++i) step();

    const std::size_t allocationsBefore = QuiverBench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    const std::size_t allocations = QuiverBench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    state.counters["pool_size"] = benchmark::Counter(static_cast<double>(manager->AudioSourcePool().size()));
    Resources::SetAssetRoot("");
}
BENCHMARK(BM_SoundFrameWithEightFadingVoices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
