#pragma once
// A world with a test scene, an "EventSystem" object (dispatcher and input module) and helpers
// that build canvases and elements and feed pointer events frame by frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestSupport.h"

namespace UiTest {

using namespace Platform;

// Where an element sits in its parent.
struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};
};

// A centred box of that size.
inline Placement Box(Vec2 size, Vec2 position = {0, 0}) {
    Placement p;
    p.sizeDelta = size;
    p.anchoredPosition = position;
    return p;
}

struct UiWorld : ::testing::Test {
    UiWorld() {
        Screen::Reset();
        world.CreateScene("Test");
        eventSystemObject = SceneObject::Create("EventSystem");
        dispatcher = eventSystemObject->AddComponent<EventSystem>();
        eventSystemObject->AddComponent<StandaloneInputModule>();
    }
    ~UiWorld() override { Screen::Reset(); }

    // A root object with a canvas (and the rect transform it adds).
    static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Canvas* canvas = SceneObject::Create(name)->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }
    // An object under parent with a rect transform placed so.
    static RectTransform* MakeElement(const std::string& name, SceneObject& parent, const Placement& at) {
        SceneObject* object = SceneObject::Create(name, &parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin(at.anchorMin);
        rect->SetAnchorMax(at.anchorMax);
        rect->SetPivot(at.pivot);
        rect->SetSizeDelta(at.sizeDelta);
        rect->SetAnchoredPosition(at.anchoredPosition);
        return rect;
    }
    // The same with an image that ray casts hit.
    static Image* MakeImage(const std::string& name, SceneObject& parent, const Placement& at) {
        return MakeElement(name, parent, at)->GetSceneObject().AddComponent<Image>();
    }

    // Names of the objects the dispatcher finds under a screen point, front-most first.
    std::vector<std::string> HitNames(Vec2 screenPoint) {
        std::vector<UiHit> hits;
        PointerEventData pointer;
        pointer.position = screenPoint;
        EventSystem::Current()->RaycastAll(pointer, hits);
        std::vector<std::string> names;
        for (const UiHit& hit : hits) names.push_back(hit.sceneObject ? hit.sceneObject->Name() : "<gone>");
        return names;
    }

    // One frame with these events queued before it.
    void Step(const std::vector<PointerEvent>& events = {}) {
        for (const PointerEvent& e : events) world.GetInput().Queue(e);
        world.Frame(1.0f / 60);
    }
    static PointerEvent Finger(PointerEvent::Action action, Vec2 at, int id = 0) {
        return {PointerEvent::Device::Finger, action, id, at};
    }
    static PointerEvent Mouse(PointerEvent::Action action, Vec2 at) {
        return {PointerEvent::Device::Mouse, action, 0, at};
    }

    QuiverTest::TempDataFolder dataFolder;
    World world;
    SceneObject* eventSystemObject = nullptr;
    EventSystem* dispatcher = nullptr;
};

// A fresh asset folder inside the test's data folder, used while the object lives.
class UiAssets {
public:
    explicit UiAssets(const std::string& dataFolder) : _root(dataFolder + "/assets") {
        std::filesystem::create_directories(_root + "/resources");
        Resources::SetAssetRoot(_root);
    }
    ~UiAssets() { Resources::SetAssetRoot(""); }
    UiAssets(const UiAssets&) = delete;
    UiAssets& operator=(const UiAssets&) = delete;

    // Writes a template resource ("A/B" -> resources/A/B.json) and forgets cached ones.
    void Template(const std::string& path, const std::string& json) const {
        const std::filesystem::path file = _root + "/resources/" + path + ".json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << json;
        Resources::ClearCache();
    }

private:
    std::string _root;
};

// Screen-space corners of a rectangle within a small tolerance.
inline void ExpectScreenRect(const RectTransform& rect, Vec2 min, Vec2 max, const std::string& label) {
    const auto corners = rect.WorldCorners();
    EXPECT_NEAR(corners[0].x, min.x, 1e-3f) << label;
    EXPECT_NEAR(corners[0].y, min.y, 1e-3f) << label;
    EXPECT_NEAR(corners[2].x, max.x, 1e-3f) << label;
    EXPECT_NEAR(corners[2].y, max.y, 1e-3f) << label;
}

}  // namespace UiTest
