// The UI's per-frame cost: canvas layout of an in-game sized hierarchy, and taps going through
// the input module (ray casts, button lookup, clicks), with the heap allocations they make.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace {

// Eight markers, a count-down with caption, a hand, three screens with a button and a few
// labels each: about the in-game view's size.
struct UiScene {
    World world;
    // Stays null until the constructor's screen loop gives the last screen a Button; the
    // AddListener call after the loop depends on that.
    Button* button = nullptr;
    // Raised by the listener, which captures this scene's address, so a scene must stay where it
    // was built: a copy's button would still count into the original.
    int clicks = 0;

    UiScene() {
        world.CreateScene("Bench");
        SceneObject* events = SceneObject::Create("EventSystem");
        events->AddComponent<EventSystem>();
        events->AddComponent<StandaloneInputModule>();
        SceneObject& canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>()->GetSceneObject();
        // The markers stand in one row, 120 units apart and centred on zero: i = 0 gives x = -420
        // and i = 7 gives 420.
        for (int i = 0; i < 8; ++i)
            AddImage(canvas, "Marker" + std::to_string(i), {100, 100}, {i * 120.0f - 420, -300});
        AddText(canvas, "Counter", {300, 200}, {0, 600});
        AddText(canvas, "Caption", {900, 120}, {0, 760});
        AddImage(canvas, "Hand", {160, 160}, {0, 0});
        for (int s = 0; s < 3; ++s) {
            RectTransform* screen = AddImage(canvas, "Screen" + std::to_string(s), {1080, 1920}, {0, 0});
            for (int l = 0; l < 4; ++l) AddText(screen->GetSceneObject(), "Label", {800, 100}, {0, l * 150.0f});
            if (s == 2) button = screen->GetSceneObject().AddComponent<Button>();
        }
        button->AddListener([this] { ++clicks; });
        // Ten frames pass before a benchmark reads the allocation counter, so work done only in
        // the first frames stays out of the per-frame figures.
        for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
    }
    static RectTransform* Element(SceneObject& parent, const std::string& name, Vec2 size, Vec2 position) {
        auto* rect = SceneObject::Create(name, &parent)->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }
    static RectTransform* AddImage(SceneObject& parent, const std::string& name, Vec2 size, Vec2 position) {
        RectTransform* rect = Element(parent, name, size, position);
        rect->GetSceneObject().AddComponent<Image>();
        return rect;
    }
    static void AddText(SceneObject& parent, const std::string& name, Vec2 size, Vec2 position) {
        Element(parent, name, size, position)->GetSceneObject().AddComponent<Text>()->SetText("3");
    }
};

// Calls body with the frame's index, from 0, before stepping the world, so input that body queues
// is already waiting when the frame runs. The scene comes in ready built, which keeps its
// construction out of both the time and the allocation count.
template <class Body>
void MeasureFrames(benchmark::State& state, UiScene& scene, Body body) {
    const std::size_t allocationsBefore = QuiverBench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        body(frames);
        scene.world.Frame(1.0f / 60);
        ++frames;
    }
    // Taken before the counter is stored, because adding an entry to state.counters can allocate
    // too.
    const std::size_t allocations = QuiverBench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
}

void BM_UiFrameIdle(benchmark::State& state) {
    UiScene scene;
    MeasureFrames(state, scene, [](std::size_t) {});
}
BENCHMARK(BM_UiFrameIdle)->Unit(benchmark::kMicrosecond);

// A whole tap spans two frames: even indices send Down and odd ones Up, both at the same point, so
// 100 frames make 50 taps. With an odd number of frames the last press is never released, which is
// harmless because each call builds its own scene.
void BM_UiFrameWithATapEveryTwoFrames(benchmark::State& state) {
    UiScene scene;
    scene.button->RemoveAllListeners();  // a click copies its listener list; measure the input path alone
    Input& input = scene.world.GetInput();
    MeasureFrames(state, scene, [&](std::size_t frame) {
        const auto action = frame % 2 == 0 ? PointerEvent::Action::Down : PointerEvent::Action::Up;
        input.Queue({PointerEvent::Device::Finger, action, 0, Vec2(270, 480)});
    });
}
BENCHMARK(BM_UiFrameWithATapEveryTwoFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
