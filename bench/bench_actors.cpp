// The actors of the heaviest stage, frame by frame, as play has them at the busiest moment of a
// match: every enemy of StageMesh_008 has shot, so each casts its search ray every frame; the
// last group's three arrows fly with their trails; the first group, just beaten, falls as
// ragdolls. Reports the time and the heap allocations per frame (the goal in steady play is 0).

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/effects/EffectManager.h"
#include "game/GameComponents.h"
#include "game/ingame/Arrow.h"
#include "game/ingame/Enemy.h"
#include "game/ingame/Player.h"
#include "game/ingame/StageMesh.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int FramesMeasured = 90;

struct BusyStage {
    Platform::World world;
    Project::StageMesh* stage = nullptr;
    std::vector<Project::Arrow*> flying;   // the last group's arrows
    std::vector<Platform::Vec3> launched;  // where they were released

    BusyStage() {
        world.CreateScene("Ingame");
        Platform::SceneObject::Create("EffectManager")->AddComponent<Orvik::EffectManager>()->Initialize();
        Platform::SceneObject* playerObject = Platform::Resources::Instantiate("Ingame/Character/Player");
        auto* player = playerObject->GetComponent<Project::Player>();
        player->Initialize();
        stage = Platform::Resources::Instantiate("Ingame/StageMesh/StageMesh_008")->GetComponent<Project::StageMesh>();
        stage->Initialize(player);
        for (int group = 1; group <= stage->MaxGroupId(); ++group) stage->PlayEnemiesArrowMotion(group);
        for (int frame = 0; frame < 90; ++frame) world.Frame(FrameTime);  // every throw has released
        for (const auto& enemy : stage->AllEnemies()) {
            if (enemy->GroupId() == stage->MaxGroupId()) continue;
            if (Project::Arrow* arrow = enemy->ShootArrowInFlight()) arrow->CancelShoot();
        }
        for (const auto& enemy : stage->AllEnemies())
            if (enemy->GroupId() == stage->MaxGroupId() && enemy->ShootArrowInFlight()) {
                flying.push_back(enemy->ShootArrowInFlight());
                launched.push_back(enemy->SearchSrcPosition());
            }
        stage->BeatEnemies(1);
    }

    // Sends the flying arrows back to their release points before they leave the stage, so the
    // measured frames always have them in the air.
    void KeepArrowsFlying() {
        for (std::size_t i = 0; i < flying.size(); ++i)
            if (flying[i]->GetTransform().Position().z < 0.5f) flying[i]->GetTransform().SetPosition(launched[i]);
    }
};

void BM_HeaviestStageActorsPerFrame(benchmark::State& state) {
    Project::RegisterGameComponents();
    Platform::Resources::SetAssetRoot(QUIVER_BENCH_ASSET_DIR);
    std::size_t frames = 0, allocations = 0;
    for (auto _ : state) {
        BusyStage busy;
        for (int frame = 0; frame < 5; ++frame) busy.world.Frame(FrameTime);  // warm-up: contacts, buffers
        const std::size_t before = QuiverBench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        // The ragdolls' first second and a half, while they are still falling.
        for (int frame = 0; frame < FramesMeasured; ++frame) {
            busy.KeepArrowsFlying();
            busy.world.Frame(FrameTime);
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        allocations += QuiverBench::AllocationCount() - before;
        frames += FramesMeasured;
        // One "iteration" is one frame, so the time column reads as time per frame.
        state.SetIterationTime(elapsed.count() / FramesMeasured);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames));
    state.counters["allocs_per_frame"] = benchmark::Counter(frames ? double(allocations) / double(frames) : 0.0);
}
BENCHMARK(BM_HeaviestStageActorsPerFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
