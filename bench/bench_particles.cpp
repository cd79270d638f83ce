// The cost of stepping particle systems in a steady state (emitting and dying every frame), the
// heap allocations that makes, and lending and giving back pooled effects.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "framework/effects/EffectManager.h"
#include "platform/EngineComponents.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"

using namespace Platform;

namespace {

void ReportPerFrame(benchmark::State& state, std::size_t allocationsBefore, std::size_t frames) {
    const std::size_t allocations = QuiverBench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

// Arrow trails: looping, world-space emitters on moving objects, each holding about 15 particles.
void BM_FrameWith50Trails(benchmark::State& state) {
    Random::Seed(1);
    World world;
    world.CreateScene("Bench");
    std::vector<ParticleSystem*> trails;
    for (int i = 0; i < 50; ++i) {
        SceneObject* arrow = SceneObject::Create("Arrow");
        arrow->SetActive(false);
        auto* trail = arrow->AddComponent<ParticleSystem>();
        trail->SetRate(60);
        trail->SetLifetime(0.25f);
        trail->SetStartSpeed(0.2f);
        trail->SetLifeColors({1, 1, 1, 1}, {1, 1, 1, 0});
        trail->SetSimulationSpace(ParticleSystem::SimulationSpace::World);
        trail->SetMaxParticles(32);
        arrow->SetActive(true);
        trails.push_back(trail);
    }
    // Fill the buffers so every frame both emits and retires particles.
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);

    const std::size_t allocationsBefore = QuiverBench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        for (ParticleSystem* trail : trails)
            trail->GetTransform().SetPosition(Vec3(0, 1, static_cast<float>(frames) * 0.1f));
        world.Frame(1.0f / 60);
        ++frames;
    }
    ReportPerFrame(state, allocationsBefore, frames);
}
BENCHMARK(BM_FrameWith50Trails)->Unit(benchmark::kMicrosecond);

// The hit effect from a pool: lend, let it burst for a frame, give back.
void BM_PooledHitEffect(benchmark::State& state) {
    RegisterEngineComponents();
    Resources::SetAssetRoot(QUIVER_BENCH_ASSET_DIR);
    World world;
    world.CreateScene("Bench");
    SceneObject* holder = SceneObject::Create("Holder");
    auto* effects = SceneObject::Create("EffectManager")->AddComponent<Orvik::EffectManager>();
    effects->Initialize();
    effects->AddToPool(3, 4);
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);

    const std::size_t allocationsBefore = QuiverBench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        const auto element = effects->StartPlayPool(3, &holder->GetTransform());
        world.Frame(1.0f / 60);
        effects->EndPlayPool(element);
        ++frames;
    }
    ReportPerFrame(state, allocationsBefore, frames);
    Resources::SetAssetRoot("");
}
BENCHMARK(BM_PooledHitEffect)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
