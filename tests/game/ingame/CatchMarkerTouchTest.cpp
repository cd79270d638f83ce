// The catch markers under a finger, the way the catch window uses them: a scripted touch finds
// the hand marker through the UI ray cast, starts a drag of its hand, a move drags it, the ray
// from the dragged marker finds what lies under it in the world, and the dragged marker stays
// under the finger on screen.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "framework/touch/TouchUtility.h"
#include "game/ingame/LayerId.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RayHit.h"
#include "platform/ui/Text.h"
#include "tests/game/ingame/IngameCanvasRig.h"

namespace IngameViewTest {
namespace {

using Orvik::TouchState;
using Orvik::TouchUtility;
using Project::CharacterPart;

struct CatchMarkerTouchTest : IngameCanvasRig {
    CatchMarkerTouchTest() {
        TouchUtility::Setup();
        Load();
        if (!view) return;
        view->SetPlayingLayout();
        view->ShowCatchMarker();
        Frame();
    }

    // One frame with these finger events, then the touch tracker's step (the scene manager's).
    TouchState Step(std::vector<PointerEvent> events = {}) {
        for (const auto& e : events) world.GetInput().Queue(e);
        Frame();
        TouchUtility::Instance()->Update();
        return TouchUtility::Instance()->GetTouchState(0);
    }
    static PointerEvent Finger(PointerEvent::Action action, Vec2 at) {
        return {PointerEvent::Device::Finger, action, 0, at};
    }
    Vec2 Touch() const {
        const Vec3 p = TouchUtility::Instance()->GetTouchPosition(0);
        return {p.x, p.y};
    }

    // What the catch window does with a touch-down: the front-most UI element under the finger
    // that is a marker starts the drag of its part, in the camera's view plane.
    Project::TargetMarker* TouchDown(Vec2 at) {
        for (const UiHit& hit : TouchUtility::GetTouchedUIList(at)) {
            SceneObject* object = hit.sceneObject.Get();
            auto* marker = object ? object->GetComponent<Project::TargetMarker>() : nullptr;
            if (!marker) continue;
            view->StartDrag(marker->Part(), at, fader->GetTransform().Rotation());
            view->ShowHand(at);
            return marker;
        }
        return nullptr;
    }
};

TEST_F(CatchMarkerTouchTest, ATouchOnAHandMarkerDragsThatHandAndItsRayFindsWhatLiesUnderIt) {
    ASSERT_NE(view, nullptr);
    const Vec2 onLeft = UiScreenOf(*Marker(CharacterPart::LeftCatch));
    // An arrow-sized trigger 6 m out along the ray through the left marker's spot.
    SceneObject* target = SceneObject::Create("ArrowInFlight");
    target->SetLayer(Project::LayerId::ARROW);
    target->GetTransform().SetPosition(camera->ScreenPointToRay(onLeft).GetPoint(6));
    auto* box = target->AddComponent<BoxCollider>();
    box->SetSize({0.1f, 0.1f, 0.8f});
    box->SetIsTrigger(true);

    ASSERT_EQ(Step({Finger(PointerEvent::Action::Down, onLeft)}), TouchState::Down);
    Project::TargetMarker* touched = TouchDown(Touch());
    ASSERT_NE(touched, nullptr) << "the UI ray cast finds the marker under the finger";
    EXPECT_EQ(touched->Part(), CharacterPart::LeftCatch);
    EXPECT_EQ(view->GetDraggingPart(), CharacterPart::LeftCatch);
    std::array<RayHit, 16> hits;
    const int count = view->RaycastNonAllocFromTargetMarker(hits);
    ASSERT_GE(count, 1);
    bool found = false;
    for (int i = 0; i < count; ++i) found = found || hits[static_cast<std::size_t>(i)].GetSceneObject() == target;
    EXPECT_TRUE(found) << "the ray through the dragged marker crosses the trigger under it";

    // A hold that moves the finger up drags the left hand up in the camera's plane.
    const Vec3 before = leftHand->GetTransform().Position();
    ASSERT_EQ(Step({Finger(PointerEvent::Action::Move, onLeft + Vec2(0, 90))}), TouchState::Hold);
    view->UpdateDrag(Touch());
    view->ShowHand(Touch());
    const Vec3 moved = leftHand->GetTransform().Position() - before;
    // 90 screen pixels at 540 x 960 are 180 reference pixels: 0.36 along the camera's up.
    EXPECT_NEAR(glm::dot(moved, camera->GetTransform().Up()), 0.36f, 1e-4f);
    EXPECT_NEAR(glm::dot(moved, camera->GetTransform().Right()), 0, 1e-4f);
    EXPECT_EQ(rightHand->GetTransform().Position(), rightHandStart);

    ASSERT_EQ(Step({Finger(PointerEvent::Action::Up, Touch())}), TouchState::Up);
    view->EndDrag();
    view->HideHand();
    EXPECT_EQ(view->RaycastNonAllocFromTargetMarker(hits), 0) << "no marker is dragged after the finger lifts";
}

TEST_F(CatchMarkerTouchTest, TheUiRayCastListsWhatIsUnderTheFingerFrontMostFirst) {
    ASSERT_NE(view, nullptr);
    const Vec2 onRight = UiScreenOf(*Marker(CharacterPart::RightCatch));
    view->ShowHand(onRight);
    view->ShowTimeCounter(2, true);
    // The caption's band lies across the top of the screen.
    const Vec2 onCaption = UiScreenOf(*view->CatchTheArrowText());
    struct Case {
        Vec2 at;
        std::vector<std::string> names;  // front-most first
    };
    // The hand hangs below the finger point: just above it only the ring, a little below the hand
    // lies in front of it.
    const Vec2 aboveRight = onRight + Vec2(0, 10), belowRight = onRight - Vec2(0, 30);
    const Case cases[] = {
        {aboveRight, {"RightCatchMarker"}},
        {belowRight, {"CatchHand", "RightCatchMarker"}},
        {onCaption, {"CatchTheArrowText"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const UiHit& hit : TouchUtility::GetTouchedUIList(c.at))
            if (SceneObject* object = hit.sceneObject.Get()) names.push_back(object->Name());
        EXPECT_EQ(names, c.names);
    }
    // The hand in front is passed over: the marker behind it is the one dragged.
    Project::TargetMarker* touched = TouchDown(belowRight);
    ASSERT_NE(touched, nullptr);
    EXPECT_EQ(touched->Part(), CharacterPart::RightCatch);
}

TEST_F(CatchMarkerTouchTest, ADraggedHandMarkerStaysUnderTheFinger) {
    ASSERT_NE(view, nullptr);
    // With the camera and hands placed as the in-game scene holds them (IngameCanvasRig), a drag
    // of 300 reference pixels in any direction leaves the marker within 5% of the screen's width
    // of the finger, whatever the window's size.
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{540, 960}, {1080, 1920}};
    const Vec2 drags[] = {{300, 0}, {0, 300}, {-212, 212}, {0, -300}};
    for (const Size& size : sizes)
        for (const Vec2& drag : drags) {
            SCOPED_TRACE(testing::Message()
                         << size.width << " x " << size.height << ", drag " << drag.x << ", " << drag.y);
            Screen::SetSize(size.width, size.height);
            leftHand->GetTransform().SetPosition(leftHandStart);
            Frame();
            const Vec2 down = UiScreenOf(*Marker(CharacterPart::LeftCatch));
            ASSERT_NE(TouchDown(down), nullptr);
            const float scale = size.width / 1080.0f;
            const Vec2 finger = down + drag * scale;
            view->UpdateDrag(finger);
            Frame();  // the marker follows its hand in its next frame
            const Vec2 marker = UiScreenOf(*Marker(CharacterPart::LeftCatch));
            EXPECT_LE(glm::length(marker - finger), 0.05f * size.width);
            view->EndDrag();
        }
}

}  // namespace
}  // namespace IngameViewTest
