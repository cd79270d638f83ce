// The target markers on the shipped canvas template: which set is current, drags measured in
// reference pixels, the fade-in, following the parts and freezing for a drag.

#include <gtest/gtest.h>

#include <array>

#include "game/ingame/Character.h"
#include "game/ingame/FirstPersonHand.h"
#include "platform/physics/RayHit.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/ingame/IngameCanvasRig.h"

namespace IngameViewTest {
namespace {

using Project::CharacterPart;

// Exercises the marker group on a loaded canvas: showing a set makes it current, a drag starts
// only on a part of the current set, and each update places the part from the press point until
// the drag ends or a set is hidden. Drag distances are checked in world units after scaling from
// screen pixels, marker places in screen pixels. Most tests talk to the group directly over the
// rig's own anchors, while the last goes through the view with a character built for it. Fades and
// following need a frame to run, so the tests step one between a change and its check.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A missing component counts as not shown, and so does one whose parent is inactive.
bool Shown(const Component* component) { return component && component->GetSceneObject().ActiveInHierarchy(); }

// Loading happens in the constructor, where a fatal assertion cannot end the test. The view is
// therefore guarded here, and the tests assert on the group or the view before using them.
struct TargetMarkerTest : IngameCanvasRig {
    TargetMarkerTest() {
        Load();
        if (view) view->SetPlayingLayout();
    }
    // The part's own transform, which a drag moves, as opposed to the marker drawn over it.
    Transform& Part(CharacterPart part) const { return *anchors[part].part; }
    Image* MarkerImage(CharacterPart part) const { return Marker(part)->GetSceneObject().GetComponent<Image>(); }
};

TEST_F(TargetMarkerTest, WithoutADragTheGroupAnswersBodyAndNoHits) {
    ASSERT_NE(group, nullptr);
    std::array<RayHit, 16> hits;
    // Body is also the answer when nothing is dragged, so this call alone cannot tell a body drag
    // from none. DraggingMarker or IsDragging can.
    EXPECT_EQ(group->GetDraggingPart(), CharacterPart::Body);
    EXPECT_EQ(group->RaycastNonAllocFromTargetMarker(hits), 0);
    // A catch part while the dodge set is current: nothing is dragged.
    group->ShowDodgeMarkers();
    group->StartDrag(CharacterPart::LeftCatch, {100, 100}, Quat(1, 0, 0, 0));
    EXPECT_EQ(group->DraggingMarker(), nullptr);
    EXPECT_EQ(group->GetDraggingPart(), CharacterPart::Body);
    EXPECT_EQ(group->RaycastNonAllocFromTargetMarker(hits), 0);
    // A dodge part is found in the dodge set.
    group->StartDrag(CharacterPart::LeftFoot, {100, 100}, Quat(1, 0, 0, 0));
    // A part other than Body is used on purpose, since Body would look the same as a refused drag.
    EXPECT_EQ(group->GetDraggingPart(), CharacterPart::LeftFoot);
    group->EndDrag();
    EXPECT_EQ(group->GetDraggingPart(), CharacterPart::Body);
}

TEST_F(TargetMarkerTest, ADragMovesThePartByTwoThousandthsOfAUnitPerReferencePixel) {
    ASSERT_NE(group, nullptr);
    // 500 x 250 reference pixels move the part by (1, 0.5, 0) on the identity plane, whatever the
    // window: the screen pixels are the reference pixels times the canvas scale (width / 1080).
    struct Case {
        int width, height;
        float scale;
    };
    // The scale follows from the width alone: 540 / 1080 = 0.5 and 360 / 1080 = 1/3.
    const Case cases[] = {{1080, 1920, 1.0f}, {540, 960, 0.5f}, {360, 640, 1.0f / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Screen::SetSize(c.width, c.height);
        group->ShowDodgeMarkers();
        Transform& head = Part(CharacterPart::Head);
        const Vec3 start = head.Position();
        const Vec2 down(c.width * 0.5f, c.height * 0.6f);
        group->StartDrag(CharacterPart::Head, down, Quat(1, 0, 0, 0));
        // At 540 wide the finger moves 250 x 125 screen pixels. Divided by 0.5 that is 500 x 250
        // reference pixels, and times 0.002 it is 1 x 0.5 units.
        group->UpdateDrag(down + Vec2(500, 250) * c.scale);
        ExpectNear(head.Position(), start + Vec3(1, 0.5f, 0));
        // The offset is taken from the press point, not added up from one update to the next, so
        // returning the finger undoes the move without drift.
        group->UpdateDrag(down);  // back to where the finger went down: back to the start
        ExpectNear(head.Position(), start);
        group->EndDrag();
        EXPECT_EQ(head.Position(), start) << "the part stays where the drag left it";
    }
}

TEST_F(TargetMarkerTest, TheCatchDragMovesTheHandInTheCameraPlane) {
    ASSERT_NE(group, nullptr);
    // At this width one screen pixel is one reference pixel, so the numbers below need no scaling.
    Screen::SetSize(1080, 1920);
    group->ShowCatchMarkers();
    // The drag plane is handed over at the start of the drag. With the camera's rotation, moving
    // the finger sideways and up moves the hand along the camera's own axes, however it is tilted.
    const Quat plane = camera->GetTransform().Rotation();
    const Vec3 start = rightHand->GetTransform().Position();
    group->StartDrag(CharacterPart::RightCatch, {700, 800}, plane);
    group->UpdateDrag({700 + 300, 800 - 100});
    // (300, -100) reference pixels: 0.6 along the camera's right, 0.2 down its up axis.
    ExpectNear(rightHand->GetTransform().Position(),
               start + camera->GetTransform().Right() * 0.6f - camera->GetTransform().Up() * 0.2f);
    // The other hand has a marker in the same set, yet only the dragged one may move.
    ExpectNear(leftHand->GetTransform().Position(), leftHandStart);
}

TEST_F(TargetMarkerTest, HidingEitherSetEndsTheDragAndDragInputUntilASetIsShownAgain) {
    ASSERT_NE(group, nullptr);
    group->ShowDodgeMarkers();
    group->StartDrag(CharacterPart::Body, {300, 300}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(group->IsDragging());
    // Hiding either set leaves no set current, whichever one was. Code that hides one set after
    // showing the other would therefore lose the ability to drag.
    group->HideCatchMarkers();  // not the current set, yet it clears the current one
    EXPECT_FALSE(group->IsDodgeSetCurrent());
    EXPECT_TRUE(Shown(Marker(CharacterPart::Body))) << "the dodge markers themselves stay shown";
    EXPECT_FALSE(group->IsDragging()) << "the drag ends with the window";
    EXPECT_EQ(group->DraggingMarker(), nullptr);
    const Vec3 start = Part(CharacterPart::Body).Position();
    group->UpdateDrag({800, 300});
    EXPECT_EQ(Part(CharacterPart::Body).Position(), start) << "ignored without a current set";
    // Another part is pressed this time, so the refusal is shown to come from the missing set and
    // not from the drag that was cut off.
    group->StartDrag(CharacterPart::Head, {300, 300}, Quat(1, 0, 0, 0));
    EXPECT_FALSE(group->IsDragging()) << "no drag starts without a current set";

    // The next window: a finger still held from the last one moves nothing until it presses a marker.
    group->ShowDodgeMarkers();
    // The marker is current again, but the drag that was ended does not resume: an update without
    // a new StartDrag does nothing.
    group->UpdateDrag({800, 300});
    EXPECT_EQ(Part(CharacterPart::Body).Position(), start) << "no drag carried over into the shown set";
    EXPECT_EQ(group->RaycastNonAllocFromTargetMarker({}), 0);
    group->StartDrag(CharacterPart::Body, {300, 300}, Quat(1, 0, 0, 0));
    group->UpdateDrag({800, 300});
    EXPECT_NE(Part(CharacterPart::Body).Position(), start) << "a fresh press drags again";
    group->EndDrag();
}

TEST_F(TargetMarkerTest, AShownMarkerIsClearOnItsFirstFrameAndInPlace) {
    ASSERT_NE(group, nullptr);
    Image* image = MarkerImage(CharacterPart::LeftCatch);
    // Read before the first showing, because from then on the image's colour is changed by the
    // fade.
    const Rgba own = image->Color();
    // The marker's own alpha has to be clearly above 0, or the transparent first frame could not
    // be told from the normal look.
    ASSERT_GT(own.a, 0.5f);
    group->ShowCatchMarkers();
    EXPECT_EQ(image->Color().a, 0) << "transparent on the frame it is shown";
    EXPECT_EQ(image->Color().r, own.r);
    // No frame has run since the set was shown, so the marker must have been placed by the showing
    // itself. Otherwise it would appear for one frame at an old spot.
    const Vec2 expected = ScreenOf(leftHand->GetTransform());
    const Vec2 at = UiScreenOf(*Marker(CharacterPart::LeftCatch));
    EXPECT_NEAR(at.x, expected.x, 0.5f);
    EXPECT_NEAR(at.y, expected.y, 0.5f);
    Frame();
    EXPECT_EQ(image->Color().a, own.a) << "its own colour from the next frame on";

    // Shown and hidden in one frame (the skipped dodge does so): the fade is cut short, yet the
    // next showing restores the marker's own colour, not the transparent one it was left with.
    group->HideCatchMarkers();
    group->ShowCatchMarkers();
    // Hidden before any frame could run, the image is left at alpha 0. If the next showing took
    // that for the marker's own colour, the marker would stay invisible from then on.
    group->HideCatchMarkers();
    Frame();
    group->ShowCatchMarkers();
    Frame();
    EXPECT_EQ(image->Color().a, own.a);
}

TEST_F(TargetMarkerTest, MarkersFollowTheirPartsUnlessFrozenForADrag) {
    ASSERT_NE(group, nullptr);
    group->ShowDodgeMarkers();
    Frame();
    Transform& foot = Part(CharacterPart::RightFoot);
    // Both points are worked out afresh at each call, so the same check serves before and after
    // the freeze. Half a pixel of tolerance absorbs rounding in the two projections.
    const auto expectOver = [&](const char* when) {
        const Vec2 part = ScreenOf(foot);
        const Vec2 marker = UiScreenOf(*Marker(CharacterPart::RightFoot));
        EXPECT_NEAR(marker.x, part.x, 0.5f) << when;
        EXPECT_NEAR(marker.y, part.y, 0.5f) << when;
    };
    foot.SetPosition(foot.Position() + Vec3(0.3f, 0.2f, 0));
    Frame();
    expectOver("after the part moved");
    const Vec2 frozen = UiScreenOf(*Marker(CharacterPart::RightFoot));
    // Enabling drag is enough to freeze the markers; no StartDrag is needed.
    group->SetEnableDrag(true);
    // The part is moved well away from the marker, so one that still followed would visibly leave
    // the frozen spot.
    foot.SetPosition(foot.Position() + Vec3(-0.6f, 0, 0));
    Frame();
    EXPECT_EQ(UiScreenOf(*Marker(CharacterPart::RightFoot)), frozen) << "frozen while drag is enabled";
    group->SetEnableDrag(false);
    // The marker catches up with where the part is now, rather than carrying on from the frozen
    // place with an offset.
    Frame();
    expectOver("freed again");
}

TEST_F(TargetMarkerTest, TheCatchPairIsALeftAndARightHandLargeEnoughForAFinger) {
    ASSERT_NE(group, nullptr);
    group->ShowCatchMarkers();
    Frame();
    Project::TargetMarker* left = Marker(CharacterPart::LeftCatch);
    Project::TargetMarker* right = Marker(CharacterPart::RightCatch);
    EXPECT_LT(UiScreenOf(*left).x, UiScreenOf(*right).x);
    EXPECT_NE(MarkerImage(CharacterPart::LeftCatch)->SpriteName(),
              MarkerImage(CharacterPart::RightCatch)->SpriteName());
    // Walks the enum by number: six dodge parts and two catch parts, with values 0 to 7. The dodge
    // markers are measured too, though only the catch set has been shown. A new part would need
    // this bound raised.
    for (int i = 0; i < 8; ++i) {
        const RectTransform* rect =
            Marker(static_cast<CharacterPart>(i))->GetSceneObject().GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_GE(rect->Rect().size.x, 160) << i;
        EXPECT_GE(rect->Rect().size.y, 160) << i;
    }
}

}  // namespace
}  // namespace IngameViewTest

namespace IngameViewTest {
namespace {

// A character whose part transforms and marker points are distinct objects, and two
// first-person hands, bound the way the in-game scene's load binds them.
TEST_F(TargetMarkerTest, TheViewBindsEachMarkerToTheCharactersPartAndMarkerPoint) {
    ASSERT_NE(view, nullptr);
    // Each marker point sits a little off its part, the head's at 1.7 + 0.15 = 1.85 for example. A
    // marker bound to the part instead of its point, or to a neighbour, then lands in the wrong
    // place on the screen.
    SceneObject* player = InstantiateText(R"({ "name": "Player",
        "components": [ { "type": "Character",
            "headTrans": "Head", "headMarkerTrans": "Head/Marker", "bodyTrans": "Body", "bodyMarkerTrans": "Body/Marker",
            "leftHandTrans": "LeftHand", "leftHandMarkerTrans": "LeftHand/Marker",
            "rightHandTrans": "RightHand", "rightHandMarkerTrans": "RightHand/Marker",
            "leftFootTrans": "LeftFoot", "leftFootMarkerTrans": "LeftFoot/Marker",
            "rightFootTrans": "RightFoot", "rightFootMarkerTrans": "RightFoot/Marker" } ],
        "children": [
          { "name": "Head", "position": [0, 1.7, 0], "children": [ { "name": "Marker", "position": [0, 0.15, 0] } ] },
          { "name": "Body", "position": [0, 1.1, 0], "children": [ { "name": "Marker", "position": [0, 0.1, 0] } ] },
          { "name": "LeftHand", "position": [-0.5, 1.1, 0], "children": [ { "name": "Marker", "position": [-0.1, 0, 0] } ] },
          { "name": "RightHand", "position": [0.5, 1.1, 0], "children": [ { "name": "Marker", "position": [0.1, 0, 0] } ] },
          { "name": "LeftFoot", "position": [-0.15, 0.1, 0], "children": [ { "name": "Marker", "position": [-0.05, 0, 0] } ] },
          { "name": "RightFoot", "position": [0.15, 0.1, 0], "children": [ { "name": "Marker", "position": [0.05, 0, 0] } ] } ] })");
    ASSERT_NE(player, nullptr);
    auto* left = leftHand->AddComponent<Project::FirstPersonHand>();
    auto* right = rightHand->AddComponent<Project::FirstPersonHand>();
    auto* character = player->GetComponent<Project::Character>();
    // The view is given only the character, so the hands are set on it before Initialize binds the
    // markers.
    character->SetFPHand(left, right);
    view->Initialize(*character);

    // The catch rows leave both paths null, because their part and their point are the same
    // first-person hand.
    struct Case {
        CharacterPart part;
        const char* partPath;    // the object a drag moves
        const char* markerPath;  // the object the marker sits over
        bool dodge;
    };
    const Case cases[] = {
        {CharacterPart::Head, "Head", "Head/Marker", true},
        {CharacterPart::Body, "Body", "Body/Marker", true},
        {CharacterPart::LeftHand, "LeftHand", "LeftHand/Marker", true},
        {CharacterPart::RightHand, "RightHand", "RightHand/Marker", true},
        {CharacterPart::LeftFoot, "LeftFoot", "LeftFoot/Marker", true},
        {CharacterPart::RightFoot, "RightFoot", "RightFoot/Marker", true},
        {CharacterPart::LeftCatch, nullptr, nullptr, false},
        {CharacterPart::RightCatch, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.part));
        // Matters for the catch rows only; a dodge row also gets a hand here but does not use it.
        SceneObject* hand = c.part == CharacterPart::LeftCatch ? leftHand : rightHand;
        // The choice is made before the lookup, so a null path never reaches Find.
        Transform& part = c.dodge ? player->Find(c.partPath)->GetTransform() : hand->GetTransform();
        Transform& point = c.dodge ? player->Find(c.markerPath)->GetTransform() : hand->GetTransform();
        // The set that holds the part has to be current, or the StartDrag below would be ignored.
        c.dodge ? view->ShowDodgeMarker() : view->ShowCatchMarker();
        Frame();
        const Vec2 over = ScreenOf(point);
        const Vec2 at = UiScreenOf(*Marker(c.part));
        EXPECT_NEAR(at.x, over.x, 0.5f);
        EXPECT_NEAR(at.y, over.y, 0.5f);
        const Vec3 start = part.Position();
        view->StartDrag(c.part, {100, 100}, Quat(1, 0, 0, 0));
        EXPECT_EQ(view->GetDraggingPart(), c.part);
        view->UpdateDrag({100 + 250, 100});  // 500 reference pixels at 540 x 960
        ExpectNear(part.Position(), start + Vec3(1, 0, 0));
        // Brings the part back to its start, so each case leaves the character as the next one
        // expects it.
        view->UpdateDrag({100, 100});
        view->EndDrag();
        c.dodge ? view->HideDodgeMarker() : view->HideCatchMarker();
    }
}

}  // namespace
}  // namespace IngameViewTest
