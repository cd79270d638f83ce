// The in-game view's per-frame cost during a catch window, on the shipped canvas template: both
// hand markers following their hands, a drag moved every frame, the ray from the dragged marker,
// the hand picture and the count-down set every frame, with the heap allocations they make
// (none are expected once warmed up).

#include <benchmark/benchmark.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/AllocationCounter.h"
#include "game/GameComponents.h"
#include "game/ingame/IngameView.h"
#include "game/ingame/MarkerAnchors.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/RayHit.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TemplateLibrary.h"
#include "platform/resources/TemplateParser.h"

using namespace Platform;

namespace {

// A camera, two hands and the canvas, wired as the in-game scene wires them.
constexpr const char* Rig = R"({ "name": "Rig", "children": [
    { "name": "GameCamera", "position": [0, 2, -3.2], "rotation": [8, 0, 0], "components": [ { "type": "Camera" } ] },
    { "name": "Hands", "position": [0, 2, -3.2], "rotation": [8, 0, 0], "scale": [6, 6, 6], "children": [
        { "name": "Left", "position": [-0.11, -0.2, 0.55] }, { "name": "Right", "position": [0.11, -0.2, 0.55] } ] },
    { "name": "ArrowInFlight", "position": [0.5, 1.5, 5], "components": [ { "type": "BoxCollider", "size": [0.1, 0.1, 0.8], "isTrigger": true } ] },
    { "template": "Ingame/UI/IngameCanvas",
      "override": { "#IngameView": { "gameCamera": "GameCamera#Camera" } } } ] })";

struct CatchScene {
    World world;
    Project::IngameView* view = nullptr;

    CatchScene() {
        Resources::SetAssetRoot(QUIVER_BENCH_ASSET_DIR);
        Project::RegisterGameComponents();
        world.CreateScene("Ingame");
        TemplateParser parser(ComponentRegistry::Global(), [](const std::string& path, std::string& error) {
            return TemplateLibrary::Instance()->Load(path, error);
        });
        TemplateDocument document;
        std::string error;
        if (!parser.ParseTemplate(nlohmann::json::parse(Rig), "bench", "Rig", document, error)) return;
        SceneObject* root = Resources::Instantiate(ObjectTemplate("Bench/Rig", std::move(document)));
        if (!root) return;
        view = root->Find("IngameCanvas")->GetComponent<Project::IngameView>();
        Project::MarkerAnchors anchors;
        for (int i = 0; i < Project::MarkerAnchors::PartCount; ++i) {
            Transform& hand = root->Find(i % 2 == 0 ? "Hands/Left" : "Hands/Right")->GetTransform();
            anchors.anchors[i] = {&hand, &hand};
        }
        view->Initialize(anchors);
        view->SetPlayingLayout();
        view->ShowTimeCounter(2, true);
        view->ShowCatchMarker();
        view->StartDrag(Project::CharacterPart::RightCatch, {300, 200}, Quat(1, 0, 0, 0));
        for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
    }
    ~CatchScene() { Resources::SetAssetRoot(""); }
};

void BM_CatchWindowFrame(benchmark::State& state) {
    CatchScene scene;
    if (!scene.view) {
        state.SkipWithError("the canvas template did not load");
        return;
    }
    std::array<RayHit, 16> hits;
    const std::size_t allocationsBefore = QuiverBench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        // The finger circles a little; the count-down changes every 30 frames.
        const Vec2 finger(300.0f + static_cast<float>(frames % 40), 200.0f + static_cast<float>(frames % 25));
        scene.view->UpdateDrag(finger);
        scene.view->ShowHand(finger);
        benchmark::DoNotOptimize(scene.view->RaycastNonAllocFromTargetMarker(hits));
        scene.view->SetTimeCounter(2 - static_cast<int>(frames / 30 % 3));
        scene.world.Frame(1.0f / 60);
        ++frames;
    }
    const std::size_t allocations = QuiverBench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
}
BENCHMARK(BM_CatchWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
