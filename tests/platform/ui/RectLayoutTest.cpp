// Canvas scaling and rect layout through anchors, pivots and parents, at two screen sizes of
// different shapes; taking over local positions set from outside; screen-to-local conversion.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/RectTransformUtility.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace Platform;
using namespace UiTest;

namespace {

using RectLayoutTest = UiWorld;

TEST_F(RectLayoutTest, ScaleFactorBlendsWidthAndHeightRatios) {
    struct Case {
        int width, height;
        float match;
        float expected;
    };
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},             // the reference itself
        {540, 960, 0.5f, 0.5f},               // same shape, half size
        {1080, 1080, 0.5f, 0.75f},            // sqrt(1 * 0.5625)
        {1080, 1080, 0.0f, 1.0f},             // width only
        {1080, 1080, 1.0f, 0.5625f},          // height only
        {2160, 1920, 0.5f, std::sqrt(2.0f)},  // wider than the reference
    };
    Canvas* canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5f) << c.width << " x " << c.height << " match " << c.match;
        EXPECT_NEAR(canvas->Size().x * canvas->ScaleFactor(), c.width, 1e-2f);
        EXPECT_NEAR(canvas->Size().y * canvas->ScaleFactor(), c.height, 1e-2f);
    }
}

TEST_F(RectLayoutTest, ElementsFollowAnchorsPivotsAndParentsAtTwoScreenSizes) {
    // Screen A is 540 x 960 (scale 0.5, canvas 1080 x 1920 units); screen B is 1080 x 1080
    // (scale 0.75, canvas 1440 x 1440 units). The same hierarchy is laid out on both, in turn.
    struct Case {
        const char* name;
        Placement at;
        Vec2 minA, maxA, minB, maxB;  // expected screen pixels
    };
    const Case cases[] = {
        {"centred", Box({200, 100}), {220, 455}, {320, 505}, {465, 502.5f}, {615, 577.5f}},
        {"bottom-left corner",
         {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {20, 30}},
         {10, 15},
         {60, 40},
         {15, 22.5f},
         {90, 60}},
        {"stretched with insets",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -80}, {0, 0}},
         {10, 20},
         {530, 940},
         {15, 30},
         {1065, 1050}},
        {"top-right corner",
         {{1, 1}, {1, 1}, {1, 1}, {300, 120}, {-10, -20}},
         {385, 890},
         {535, 950},
         {847.5f, 975},
         {1072.5f, 1065}},
        {"bottom bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 0}}, {0, 0}, {540, 100}, {0, 0}, {1080, 150}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    std::vector<RectTransform*> rects;
    for (const Case& c : cases) rects.push_back(MakeElement(c.name, canvas->GetSceneObject(), c.at));
    // A child placed in the top-right corner of a parent whose pivot is its lower-left corner.
    RectTransform* parent =
        MakeElement("Parent", canvas->GetSceneObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}, {-200, -200}});
    RectTransform* child = MakeElement("Child", parent->GetSceneObject(), {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0}});

    for (const bool screenA : {true, false, true}) {
        Screen::SetSize(screenA ? 540 : 1080, screenA ? 960 : 1080);
        const std::string screen = screenA ? " on 540 x 960" : " on 1080 x 1080";
        for (std::size_t i = 0; i < std::size(cases); ++i)
            ExpectScreenRect(*rects[i], screenA ? cases[i].minA : cases[i].minB,
                             screenA ? cases[i].maxA : cases[i].maxB, cases[i].name + screen);
        ExpectScreenRect(*parent, screenA ? Vec2(170, 380) : Vec2(390, 390), screenA ? Vec2(370, 580) : Vec2(690, 690),
                         "parent" + screen);
        ExpectScreenRect(*child, screenA ? Vec2(320, 530) : Vec2(615, 615), screenA ? Vec2(370, 580) : Vec2(690, 690),
                         "child" + screen);
        // The stored placement never changes with the screen; only the derived pose does.
        EXPECT_EQ(rects[2]->AnchoredPosition(), Vec2(0, 0));
        EXPECT_EQ(rects[2]->SizeDelta(), Vec2(-40, -80));
    }
}

TEST_F(RectLayoutTest, TheCanvasFrameLaysOutTransformsForReadersOfWorldPositions) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* corner =
        MakeElement("Corner", canvas->GetSceneObject(), {{1, 0}, {1, 0}, {0.5f, 0.5f}, {10, 10}, {0, 0}});
    Step();
    EXPECT_EQ(Vec2(corner->GetTransform().Position()), Vec2(540, 0));
    Screen::SetSize(1080, 1080);
    Step();
    // Read straight from the transform: the canvas's frame did the layout, no query was made.
    EXPECT_NEAR(corner->GetTransform().Position().x, 1080, 1e-3f);
    EXPECT_NEAR(corner->GetTransform().Position().y, 0, 1e-3f);
}

TEST_F(RectLayoutTest, ACanvasInsideAnotherIsAnElementOfItUntilTheOuterOneGoes) {
    // On 540 x 960 (scale 0.5) the inner canvas is a 200 x 100 box in the middle, (270, 480);
    // its child's pivot sits on the box's top-right corner: (270 + 100 * 0.5, 480 + 50 * 0.5).
    Canvas* outer = MakeCanvas("Outer");
    RectTransform* innerRect = MakeElement("Inner", outer->GetSceneObject(), Box({200, 100}));
    innerRect->GetSceneObject().AddComponent<Canvas>();
    RectTransform* corner =
        MakeElement("Corner", innerRect->GetSceneObject(), {{1, 1}, {1, 1}, {1, 1}, {10, 10}, {0, 0}});
    Step();
    EXPECT_EQ(Vec2(innerRect->GetTransform().Position()), Vec2(270, 480));
    EXPECT_EQ(Vec2(corner->GetTransform().Position()), Vec2(320, 505));

    // With the outer canvas gone the inner one is on top and spans the screen: the corner's
    // pivot goes to the screen's top-right corner.
    Component::Destroy(outer);
    Step();
    Step();
    EXPECT_EQ(Vec2(corner->GetTransform().Position()), Vec2(540, 960));
}

TEST_F(RectLayoutTest, ALocalPositionSetFromOutsideBecomesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* marker =
        MakeElement("Marker", canvas->GetSceneObject(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {0, 0}});
    // As a marker placing itself: a position relative to the canvas rectangle's pivot (its centre).
    marker->GetTransform().SetLocalPosition(Vec3(10, 20, 0));
    EXPECT_EQ(Vec2(marker->GetTransform().Position()), Vec2(275, 490));
    // Anchored at the lower-left corner, which is (-540, -960) from the centre.
    EXPECT_EQ(marker->AnchoredPosition(), Vec2(550, 980));
    // It stays put relative to its anchor when the screen changes shape.
    Screen::SetSize(1080, 1080);
    EXPECT_EQ(marker->AnchoredPosition(), Vec2(550, 980));
    EXPECT_NEAR(marker->GetTransform().Position().x, 550 * 0.75f, 1e-3f);
    EXPECT_NEAR(marker->GetTransform().Position().y, 980 * 0.75f, 1e-3f);
    // A setter wins over an earlier outside move.
    marker->GetTransform().SetLocalPosition(Vec3(0, 0, 0));
    marker->SetAnchoredPosition(Vec2(5, 5));
    EXPECT_EQ(marker->AnchoredPosition(), Vec2(5, 5));
    EXPECT_NEAR(marker->GetTransform().Position().x, 5 * 0.75f, 1e-3f);
}

TEST_F(RectLayoutTest, BadCanvasFieldsAreReportedAndReplaced) {
    QuiverTest::LogCapture log;
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetReferenceResolution(Vec2(0, 1920));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "reference resolution 0 x 1920 refused"));
    EXPECT_EQ(canvas->ReferenceResolution(), Vec2(1080, 1920));
    canvas->SetMatchWidthOrHeight(3);
    EXPECT_EQ(canvas->MatchWidthOrHeight(), 1.0f);
    canvas->SetSortingOrder(5000);
    EXPECT_EQ(canvas->SortingOrder(), Canvas::SortingOrderLimit);
}

TEST_F(RectLayoutTest, ScreenPointsConvertToLocalPointsOfRectangles) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* canvasRect = canvas->GetRectTransform();
    RectTransform* corner =
        MakeElement("Corner", canvas->GetSceneObject(), {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {20, 30}});
    RectTransform* turned = MakeElement("Turned", canvas->GetSceneObject(), Box({100, 100}));
    turned->GetTransform().SetLocalEulerAngles(Vec3(0, 0, 90));
    RectTransform* edgeOn = MakeElement("EdgeOn", canvas->GetSceneObject(), Box({100, 100}));
    edgeOn->GetTransform().SetLocalEulerAngles(Vec3(0, 90, 0));

    struct Case {
        const char* name;
        const RectTransform* rect;
        Vec2 screen;
        bool converts;
        Vec2 local;
    };
    const Case cases[] = {
        {"canvas centre", canvasRect, {270, 480}, true, {0, 0}},
        {"canvas lower-left", canvasRect, {0, 0}, true, {-540, -960}},
        {"canvas upper-right", canvasRect, {540, 960}, true, {540, 960}},
        {"off the screen still converts", canvasRect, {-27, 480}, true, {-594, 0}},
        {"corner's pivot", corner, {10, 15}, true, {0, 0}},
        {"corner's far end", corner, {60, 40}, true, {100, 50}},
        // Turned a quarter to the left, its x axis points up the screen.
        {"turned, right of centre", turned, {280, 480}, true, {0, -20}},
        {"turned, above centre", turned, {270, 490}, true, {20, 0}},
        {"edge-on", edgeOn, {270, 480}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        Vec2 local(123, 456);
        EXPECT_EQ(RectTransformUtility::ScreenPointToLocalPointInRectangle(*c.rect, c.screen, nullptr, local),
                  c.converts)
            << c.name;
        EXPECT_NEAR(local.x, c.local.x, 1e-3f) << c.name;
        EXPECT_NEAR(local.y, c.local.y, 1e-3f) << c.name;
    }
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*corner, {60, 40}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*corner, {61, 40}));
}

TEST_F(RectLayoutTest, APointConvertedIntoTheCanvasAndSetAsLocalPositionLandsUnderTheFinger) {
    // The hand image and the markers place themselves this way.
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* hand = MakeElement("Hand", canvas->GetSceneObject(), Box({80, 80}));
    for (const Vec2 finger : {Vec2(100, 700), Vec2(270, 480), Vec2(3, 955)}) {
        Vec2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas->GetRectTransform(), finger,
                                                                             canvas->WorldCamera(), local));
        hand->GetTransform().SetLocalPosition(Vec3(local, 0));
        Step();
        EXPECT_NEAR(hand->GetTransform().Position().x, finger.x, 1e-3f);
        EXPECT_NEAR(hand->GetTransform().Position().y, finger.y, 1e-3f);
    }
}

}  // namespace
