// The dispatcher's ray cast over canvases: front-most first in hierarchy order, sorting orders
// between canvases, and what is never hit (inactive objects, disabled graphics, non-targets).

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace Platform;
using namespace UiTest;

namespace {

using UiRaycastTest = UiWorld;
using Names = std::vector<std::string>;

// Screen 540 x 960, scale 0.5: canvas units are two per pixel; the centre is (270, 480).
constexpr Vec2 Centre{270, 480};

TEST_F(UiRaycastTest, HitsComeFrontMostFirstInHierarchyOrderSkippingWhatCannotBeHit) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject& root = canvas->GetSceneObject();
    MakeImage("Back", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Image* a = MakeImage("A", root, Box({400, 400}));
    MakeImage("Child", a->GetSceneObject(), Box({100, 100}));
    MakeImage("B", root, Box({200, 200}));
    MakeImage("Inactive", root, Box({300, 300}))->GetSceneObject().SetActive(false);
    MakeImage("NotATarget", root, Box({300, 300}))->SetRaycastTarget(false);
    MakeImage("Disabled", root, Box({300, 300}))->SetEnabled(false);
    MakeElement("Label", root, Box({300, 300}))->GetSceneObject().AddComponent<Text>()->SetText("3");
    MakeElement("NoGraphic", root, Box({300, 300}));

    EXPECT_EQ(HitNames(Centre), (Names{"Label", "B", "Child", "A", "Back"}));
    // 90 pixels right of the centre is 180 units: inside A only (and the background).
    EXPECT_EQ(HitNames(Centre + Vec2(90, 0)), (Names{"A", "Back"}));
    // The border counts; just past it does not.
    EXPECT_EQ(HitNames(Centre + Vec2(100, 0)), (Names{"A", "Back"}));
    EXPECT_EQ(HitNames(Centre + Vec2(100.5f, 0)), (Names{"Back"}));
    EXPECT_EQ(HitNames({-1, 480}), Names{});

    // A deactivated parent hides its children; a deactivated canvas hides everything.
    a->GetSceneObject().SetActive(false);
    EXPECT_EQ(HitNames(Centre), (Names{"Label", "B", "Back"}));
    canvas->GetSceneObject().SetActive(false);
    EXPECT_EQ(HitNames(Centre), Names{});
}

TEST_F(UiRaycastTest, HigherSortingOrdersComeFirstWhateverTheCreationOrder) {
    Canvas* overlay = MakeCanvas("Overlay", 10);
    MakeImage("Fader", overlay->GetSceneObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Canvas* main = MakeCanvas("Main");
    MakeImage("Button", main->GetSceneObject(), Box({200, 200}));
    MakeImage("Top", main->GetSceneObject(), Box({100, 100}));
    Canvas* under = MakeCanvas("Under", -1);
    MakeImage("Backdrop", under->GetSceneObject(), Box({500, 500}));

    EXPECT_EQ(HitNames(Centre), (Names{"Fader", "Top", "Button", "Backdrop"}));
    overlay->SetSortingOrder(-5);
    EXPECT_EQ(HitNames(Centre), (Names{"Top", "Button", "Backdrop", "Fader"}));
}

TEST_F(UiRaycastTest, AmongEqualSortingOrdersTheLaterCanvasInTheHierarchyIsInFront) {
    // The renderer draws canvases of one order in this sequence: scenes in load order, then the
    // persistent scene. Hits must agree, however many graphics the earlier canvas holds.
    Canvas* kept = MakeCanvas("Kept");
    MakeImage("KeptImage", kept->GetSceneObject(), Box({100, 100}));
    world.KeepAcrossScenes(kept->GetSceneObject());
    Canvas* first = MakeCanvas("First");
    for (const char* name : {"F1", "F2", "F3"}) MakeImage(name, first->GetSceneObject(), Box({100, 100}));
    Canvas* second = MakeCanvas("Second");
    MakeImage("S1", second->GetSceneObject(), Box({100, 100}));
    EXPECT_EQ(HitNames(Centre), (Names{"KeptImage", "S1", "F3", "F2", "F1"}));
}

TEST_F(UiRaycastTest, ACanvasInsideACanvasIsPartOfTheOuterOne) {
    Canvas* outer = MakeCanvas("Outer");
    RectTransform* panel = MakeElement("Panel", outer->GetSceneObject(), Box({400, 400}, {100, 0}));
    panel->GetSceneObject().AddComponent<Canvas>();
    MakeImage("InPanel", panel->GetSceneObject(), Box({100, 100}));
    MakeImage("After", outer->GetSceneObject(), Box({50, 50}, {100, 0}));
    // Laid out inside the panel (100 units right of centre is 50 pixels), hit once, in order.
    EXPECT_EQ(HitNames(Centre + Vec2(50, 0)), (Names{"After", "InPanel"}));
    EXPECT_EQ(HitNames(Centre), Names{});
}

TEST_F(UiRaycastTest, ADestroyedCanvasLeavesTheDispatcherAndALaterDispatcherSeesEarlierCanvases) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Image", canvas->GetSceneObject(), Box({100, 100}));
    SceneObject* second = SceneObject::Create("SecondEventSystem");
    second->AddComponent<EventSystem>();
    ASSERT_EQ(EventSystem::Current(), second->GetComponent<EventSystem>());
    EXPECT_EQ(HitNames(Centre), Names{"Image"});

    SceneObject::Destroy(&canvas->GetSceneObject());
    Step();
    EXPECT_EQ(HitNames(Centre), Names{});
}

TEST_F(UiRaycastTest, TheTouchQueryPathSeesCanvasElements) {
    // What the touch tracker's UI query does: a new list and a new pointer record for the current
    // dispatcher, ray cast through all its ray casters.
    Canvas* canvas = MakeCanvas("IngameCanvas");
    Image* marker = MakeImage("LeftCatchMarker", canvas->GetSceneObject(), Box({120, 120}, {-200, -300}));
    MakeImage("Caption", canvas->GetSceneObject(), Box({1000, 100}, {0, 700}));
    std::vector<UiHit> hits;
    PointerEventData pointer;
    pointer.position = Centre + Vec2(-100, -150);
    EventSystem::Current()->RaycastAll(pointer, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].sceneObject.Get(), &marker->GetSceneObject());
    EXPECT_TRUE(hits[0].sceneObject->GetComponent<Image>());
}

}  // namespace
