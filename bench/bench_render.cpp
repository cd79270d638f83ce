// The renderer's frame at the phone's size (720 x 1280, offscreen): 20 mannequins on a stage,
// 30 arrows with particle trails and aim lines, and a full in-game UI; beside what a hand-written
// GL program would do to draw the same frame's in-view mesh triangles (one buffer, one call),
// reported as the ratio of the two frame times.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "platform/EngineComponents.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TriangleBaseline.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace {

// The calling thread's CPU time so far: with the driver's own threads rasterising, it is the
// share of a frame the game's thread pays (issuing the draws, and the driver's work on them).
double ThreadCpuSeconds() {
    timespec now{};
    // This clock runs only while the calling thread is on a processor, so time spent blocked on
    // the GPU is left out. Only the difference between two readings means anything.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int Width = 720;
constexpr int Height = 1280;
// Twenty fill four rows of five in PlaceMannequin.
constexpr int Mannequins = 20;
// Thirty fill five rows of six in PlaceArrow, and give each arrow its own pairing of column and
// depth.
constexpr int Arrows = 30;

// Limbs of a mannequin built in code when the rig template is not there: box and capsule
// pieces on a standing figure, 15 in all.
void BuildMannequin(SceneObject& root) {
    // One piece of the figure, with its position measured from the figure's root and not from a
    // neighbouring limb.
    struct Limb {
        MeshRenderer::Primitive mesh;
        Vec3 position;
        Vec3 size;
    };
    using P = MeshRenderer::Primitive;
    // The first four pieces stand on the centre line, and the arms and legs are set off it in x. A
    // change here alters the frame's triangle count, and with it the size of the baseline that the
    // frame is compared with.
    const Limb limbs[] = {
        {P::Box, {0, 0.95f, 0}, {0.3f, 0.16f, 0.19f}},          {P::Box, {0, 1.15f, 0}, {0.26f, 0.2f, 0.16f}},
        {P::Box, {0, 1.38f, 0}, {0.34f, 0.26f, 0.2f}},          {P::Sphere, {0, 1.65f, 0}, {0.22f, 0.24f, 0.22f}},
        {P::Capsule, {-0.26f, 1.35f, 0}, {0.1f, 0.3f, 0.1f}},   {P::Capsule, {-0.26f, 1.08f, 0}, {0.09f, 0.28f, 0.09f}},
        {P::Sphere, {-0.26f, 0.9f, 0}, {0.09f, 0.1f, 0.05f}},   {P::Capsule, {0.26f, 1.35f, 0}, {0.1f, 0.3f, 0.1f}},
        {P::Capsule, {0.26f, 1.08f, 0}, {0.09f, 0.28f, 0.09f}}, {P::Sphere, {0.26f, 0.9f, 0}, {0.09f, 0.1f, 0.05f}},
        {P::Capsule, {-0.1f, 0.68f, 0}, {0.13f, 0.42f, 0.13f}}, {P::Capsule, {-0.1f, 0.28f, 0}, {0.11f, 0.4f, 0.11f}},
        {P::Box, {-0.1f, 0.04f, 0.05f}, {0.1f, 0.08f, 0.24f}},  {P::Capsule, {0.1f, 0.68f, 0}, {0.13f, 0.42f, 0.13f}},
        {P::Capsule, {0.1f, 0.28f, 0}, {0.11f, 0.4f, 0.11f}},
    };
    for (const Limb& limb : limbs) {
        // Each piece hangs directly from the root, so placing or turning the root carries the
        // whole figure along.
        SceneObject* object = SceneObject::Create("Limb", &root);
        object->GetTransform().SetLocalPosition(limb.position);
        MeshRenderer* mesh = object->AddComponent<MeshRenderer>();
        mesh->SetMesh(limb.mesh);
        mesh->SetSize(limb.size);
        mesh->SetColor({0.78f, 0.8f, 0.84f, 1});
    }
}

// Gives a figure on either path: with no template, or when instantiating it yields null, the
// hand-built one takes its place, so the stage still holds its full number.
void PlaceMannequin(int index, bool fromTemplate) {
    SceneObject* figure = fromTemplate ? Resources::Instantiate("Common/Character/Mannequin") : nullptr;
    if (!figure) {
        figure = SceneObject::Create("Mannequin");
        BuildMannequin(*figure);
    }
    // Index 7 gives row 1, column 2, hence x = 0 and z = 6.5. Over the twenty figures x runs from
    // -3.2 to 3.2 and z from 4 to 11.5.
    const int row = index / 5, column = index % 5;
    figure->GetTransform().SetPosition(
        {(static_cast<float>(column) - 2) * 1.6f, 0, 4.0f + static_cast<float>(row) * 2.5f});
    // Half a turn about y points the figure's own +z towards the camera, which stands at negative
    // z.
    figure->GetTransform().SetEulerAngles({0, 180, 0});
}

void PlaceArrow(int index) {
    SceneObject* arrow = SceneObject::Create("Arrow");
    // Index 8 is column 2 of row 1: x = -0.5 * 1.2 = -0.6, y = 1.35 and z = 2 + 3 = 5. The depth
    // repeats every five arrows and the column every six, so the two fall together again only
    // after thirty.
    const float x = (static_cast<float>(index % 6) - 2.5f) * 1.2f;
    const float y = 1.0f + static_cast<float>(index / 6) * 0.35f;
    arrow->GetTransform().SetPosition({x, y, 2.0f + static_cast<float>(index % 5)});
    arrow->GetTransform().SetEulerAngles({-5, 180, 0});
    MeshRenderer* shaft = arrow->AddComponent<MeshRenderer>();
    shaft->SetMesh(MeshRenderer::Primitive::Cylinder);
    // The shaft's length is on z, the axis the head and trail are set along as well.
    shaft->SetSize({0.03f, 0.03f, 0.8f});
    shaft->SetColor({0.54f, 0.35f, 0.17f, 1});
    SceneObject* head = SceneObject::Create("Head", arrow);
    head->GetTransform().SetLocalPosition({0, 0, 0.42f});
    // The cone has its length, 0.12, on y where the shaft has it on z, so a quarter turn about x
    // lays it along the arrow.
    head->GetTransform().SetLocalEulerAngles({90, 0, 0});
    MeshRenderer* tip = head->AddComponent<MeshRenderer>();
    tip->SetMesh(MeshRenderer::Primitive::Cone);
    tip->SetSize({0.06f, 0.12f, 0.06f});
    tip->SetColor({0.6f, 0.6f, 0.65f, 1});
    SceneObject* trail = SceneObject::Create("Trail", arrow);
    trail->GetTransform().SetLocalPosition({0, 0, -0.3f});
    // At 60 particles a second, each living 0.25 s, a trail settles at about 15 live ones, or some
    // 450 over the thirty arrows.
    ParticleSystem* particles = trail->AddComponent<ParticleSystem>();
    particles->SetRate(60);
    particles->SetLifetime(0.25f);
    particles->SetStartSpeed(0.3f);
    particles->SetStartSize(0.08f);
    particles->SetStartColor({1, 0.8f, 0.4f, 0.8f});
    particles->SetSimulationSpace(ParticleSystem::SimulationSpace::World);
    LineRenderer* aim = arrow->AddComponent<LineRenderer>();
    // Both points are worked out from the arrow's position at this moment, so the arrow has to be
    // placed before the line is set.
    aim->SetPositions({arrow->GetTransform().Position(), arrow->GetTransform().Position() + Vec3(0, -0.5f, -4)});
    aim->SetWidth(0.02f);
    aim->SetStartColor({1, 0.2f, 0.2f, 0.9f});
    // The same red with zero alpha makes the line fade out towards its far end.
    aim->SetEndColor({1, 0.2f, 0.2f, 0});
}

// Both anchors and the pivot share one point, so the element doesn't stretch with its parent: size
// is its real size, and position is the offset from that point of the parent to the same point of
// the element. The stage title, anchored at {0.5, 1} with position {0, -20}, has its top edge 20
// units below the canvas's top.
RectTransform* Element(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position) {
    RectTransform* rect = SceneObject::Create(name, &parent)->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

void BuildUi() {
    SceneObject& canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>()->GetSceneObject();
    Element(canvas, "Header", {0.5f, 1}, {1080, 200}, {0, 0})
        ->GetSceneObject()
        .AddComponent<Image>()
        ->SetColor({0.1f, 0.12f, 0.18f, 0.8f});
    Text* stage = Element(canvas, "Stage", {0.5f, 1}, {900, 160}, {0, -20})->GetSceneObject().AddComponent<Text>();
    stage->SetText("STAGE 12");
    stage->SetFontSize(96);
    stage->SetAlignment(Text::Alignment::MiddleCenter);
    Text* count =
        Element(canvas, "Countdown", {0.5f, 0.5f}, {400, 300}, {0, 300})->GetSceneObject().AddComponent<Text>();
    count->SetText("2");
    count->SetFontSize(220);
    count->SetAlignment(Text::Alignment::MiddleCenter);
    Text* caption =
        Element(canvas, "Caption", {0.5f, 0.5f}, {1000, 120}, {0, 120})->GetSceneObject().AddComponent<Text>();
    caption->SetText("Catch the arrows!");
    caption->SetFontSize(72);
    caption->SetAlignment(Text::Alignment::MiddleCenter);
    // The eight centres run from -420 to 420 in steps of 120, so markers 110 wide sit evenly about
    // the middle with gaps of 10.
    for (int i = 0; i < 8; ++i)
        Element(canvas, "Marker", {0.5f, 0.5f}, {110, 110}, {static_cast<float>(i) * 120 - 420, -350})
            ->GetSceneObject()
            .AddComponent<Image>()
            ->SetColor({1, 1, 1, 0.7f});
    for (int i = 0; i < 2; ++i)
        Element(canvas, "Hand", {0.5f, 0}, {260, 260}, {static_cast<float>(i) * 500 - 250, 200})
            ->GetSceneObject()
            .AddComponent<Image>()
            ->SetColor({0.95f, 0.8f, 0.65f, 1});
    Image* button = Element(canvas, "Button", {0.5f, 0}, {600, 160}, {0, 60})->GetSceneObject().AddComponent<Image>();
    button->SetColor({0.95f, 0.55f, 0.2f, 1});
    // The label's parent is the button and not the canvas, so its centre anchor keeps it in the
    // middle of the button wherever that is placed.
    Text* label = Element(button->GetSceneObject(), "Label", {0.5f, 0.5f}, {560, 140}, {0, 0})
                      ->GetSceneObject()
                      .AddComponent<Text>();
    label->SetText("TAP TO RETRY");
    label->SetFontSize(64);
    label->SetAlignment(Text::Alignment::MiddleCenter);
}

// One offscreen surface, world and renderer for every benchmark of the run.
struct RenderScene {
    // Members are destroyed in reverse order, so the renderer goes first, then the world, then the
    // window. Keep this order, as the renderer is made from the other two.
    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    std::unique_ptr<Renderer> renderer;
    // Holds the reason when the window or the renderer can't be made; the benchmarks add it to
    // their skip message.
    std::string error;
    bool fromTemplate = false;

    RenderScene() {
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        // QUIVER_BENCH_SAMPLES=0 measures the frame without multisampling (the window's default is on).
        const char* samples = std::getenv("QUIVER_BENCH_SAMPLES");
        // The world first: the surface sets the size of the current world's screen.
        world = std::make_unique<World>();
        window = Window::OpenOffscreen(Width, Height, error, samples ? std::atoi(samples) : Window::DefaultSamples);
        if (!window) return;
        world->CreateScene("Bench");
        RegisterEngineComponents();
        RegisterPhysicsComponents();
        Resources::SetAssetRoot(QUIVER_BENCH_ASSET_DIR);
        renderer = Renderer::Create(*world, *window, error);
        if (!renderer) return;
        Random::Seed(3);
        SceneObject* camera = SceneObject::Create("Camera");
        camera->GetTransform().SetPosition({0, 3.2f, -4.5f});
        camera->GetTransform().LookAt({0, 1.0f, 6});
        camera->AddComponent<Camera>()->SetBackgroundColor({0.55f, 0.74f, 0.88f, 1});
        SceneObject* floor = SceneObject::Create("Floor");
        floor->GetTransform().SetPosition({0, -0.25f, 8});
        MeshRenderer* ground = floor->AddComponent<MeshRenderer>();
        ground->SetSize({14, 0.5f, 24});
        ground->SetColor({0.86f, 0.8f, 0.66f, 1});
        fromTemplate = Resources::LoadTemplate("Common/Character/Mannequin") != nullptr;
        for (int i = 0; i < Mannequins; ++i) PlaceMannequin(i, fromTemplate);
        for (int i = 0; i < Arrows; ++i) PlaceArrow(i);
        BuildUi();
        // Fill the trails. Only the particles are stepped: a whole frame would also let the rigs'
        // ragdoll bodies fall.
        if (ParticleSimulation* particles = ParticleSimulation::Find(*world))
            for (int i = 0; i < 30; ++i) particles->Step(1.0f / 60);
        renderer->Draw();
        window->WaitForGpu();
        // QUIVER_BENCH_SCREENSHOT=file.png saves the measured frame, to see what is measured.
        if (const char* shot = std::getenv("QUIVER_BENCH_SCREENSHOT")) {
            std::string shotError;
            if (!renderer->SaveScreenshot(shot, shotError))
                std::fprintf(stderr, "bench_render: %s\n", shotError.c_str());
        }
    }
    static RenderScene& Get() {
        static RenderScene scene;
        return scene;
    }
};

void BM_RenderGameFrame720x1280(benchmark::State& state) {
    RenderScene& scene = RenderScene::Get();
    if (!scene.renderer) {
        state.SkipWithError(("no OpenGL ES 3.0 rendering offscreen: " + scene.error).c_str());
        return;
    }
    const std::size_t allocationsBefore = QuiverBench::AllocationCount();
    const std::size_t newsBefore = QuiverBench::NewCount();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::size_t frames = 0;
    for (auto _ : state) {
        scene.renderer->Draw();
        scene.window->WaitForGpu();
        ++frames;
    }
    const double rendererSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    const std::size_t allocations = QuiverBench::AllocationCount() - allocationsBefore;
    const std::size_t news = QuiverBench::NewCount() - newsBefore;
    const RenderStats& stats = scene.renderer->LastFrameStats();

    // The baseline draws the frame's own in-view meshes, written out in world space, in one call
    // for as many frames: what a hand-written program showing the same meshes would draw.
    auto baseline = TriangleBaseline::Create(*scene.window, *scene.world, scene.error);
    double baselineSeconds = 0, baselineCpuSeconds = 0;
    if (baseline) {
        baseline->Draw();
        scene.window->WaitForGpu();
        const auto baselineStart = Clock::now();
        const double cpuStart = ThreadCpuSeconds();
        for (std::size_t i = 0; i < frames; ++i) {
            baseline->Draw();
            scene.window->WaitForGpu();
        }
        baselineCpuSeconds = ThreadCpuSeconds() - cpuStart;
        baselineSeconds = std::chrono::duration<double>(Clock::now() - baselineStart).count();
    }

    const double n = frames ? static_cast<double>(frames) : 1.0;
    state.counters["fps"] = benchmark::Counter(rendererSeconds > 0 ? n / rendererSeconds : 0);
    state.counters["baseline_fps"] = benchmark::Counter(baselineSeconds > 0 ? n / baselineSeconds : 0);
    state.counters["baseline_cpu_ms"] = benchmark::Counter(baselineCpuSeconds * 1000 / n);
    state.counters["cost_vs_baseline"] =
        benchmark::Counter(baselineSeconds > 0 ? rendererSeconds / baselineSeconds : 0);
    state.counters["triangles"] = stats.triangles;
    state.counters["shadow_triangles"] = stats.shadowTriangles;
    state.counters["shadows"] = stats.shadows;
    state.counters["baseline_triangles"] = baseline ? baseline->Triangles() : 0;
    state.counters["baseline_meshes"] = baseline ? baseline->Meshes() : 0;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["meshes"] = stats.meshes;
    state.counters["particles"] = stats.particles;
    state.counters["ui_quads"] = stats.uiQuads;
    state.counters["samples"] = scene.window->Samples();
    state.counters["rig_from_template"] = scene.fromTemplate ? 1 : 0;
    // Every heap block on any thread (the GL driver's threads too), and operator new's alone:
    // the C++ side's share, where the driver, in C, never calls it.
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / n);
    state.counters["news_per_frame"] = benchmark::Counter(static_cast<double>(news) / n);
}
// QUIVER_BENCH_FRAMES=N draws exactly N frames of each (after the scene's first), so that two
// builds under callgrind count the same frames; without it Google Benchmark picks the count.
void FramesFromEnvironment(benchmark::internal::Benchmark* benchmark) {
    if (const char* frames = std::getenv("QUIVER_BENCH_FRAMES"); frames && std::atoi(frames) > 0)
        benchmark->Iterations(std::atoi(frames));
}
BENCHMARK(BM_RenderGameFrame720x1280)->Apply(FramesFromEnvironment)->Unit(benchmark::kMillisecond);

// The CPU side alone: gathering the scene and issuing the draws, without waiting for the GPU.
void BM_RenderSubmitOnly(benchmark::State& state) {
    RenderScene& scene = RenderScene::Get();
    if (!scene.renderer) {
        state.SkipWithError(("no OpenGL ES 3.0 rendering offscreen: " + scene.error).c_str());
        return;
    }
    for (auto _ : state) {
        scene.renderer->Draw();
        state.PauseTiming();
        // The wait is still needed, though untimed: without it, queued frames would pile up and a
        // later Draw could stall on them inside the timed part.
        scene.window->WaitForGpu();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderSubmitOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
