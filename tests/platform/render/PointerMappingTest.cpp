#include <gtest/gtest.h>

#include "platform/render/PointerMapping.h"

using Platform::PointerMapping;
using Platform::Vec2;

namespace {

// A point on the page's canvas, in CSS pixels from its top left, lands on the game's pixel drawn
// under it. The window library reports the canvas in CSS pixels whatever the device pixel ratio
// (the ratio only sizes the drawable), so the ratio never moves a touch; the game's screen is the
// canvas's CSS size, or lags it for the frame a rotation or resize has not reached the game yet.
TEST(PointerMappingTest, APointOnTheCanvasLandsOnTheGamePixelDrawnUnderIt) {
    struct Case {
        const char* what;
        Vec2 canvas;  // CSS pixels: the window's units
        float ratio;  // device pixels per CSS pixel
        Vec2 screen;  // the game's pixels
        Vec2 point;   // CSS pixels, origin top left
        Vec2 expected;
    };
    const Case cases[] = {
        // 360 x 640: (180, 448) -> (180, 640 - 448 = 192), at every ratio.
        {"phone @1", {360, 640}, 1.0f, {360, 640}, {180, 448}, {180, 192}},
        {"phone @1.5", {360, 640}, 1.5f, {360, 640}, {180, 448}, {180, 192}},
        {"phone @2", {360, 640}, 2.0f, {360, 640}, {180, 448}, {180, 192}},
        // 390 x 844 @3: the left ring near (100, 600) -> (100, 844 - 600 = 244).
        {"tall phone @3", {390, 844}, 3.0f, {390, 844}, {100, 600}, {100, 244}},
        // 412 x 915 @2.625: the corners are the screen's corners.
        {"top left @2.625", {412, 915}, 2.625f, {412, 915}, {0, 0}, {0, 915}},
        {"bottom right @2.625", {412, 915}, 2.625f, {412, 915}, {412, 915}, {412, 0}},
        // A 1080 x 1920 page: (800, 1500) -> (800, 420), inside the screen.
        {"large page", {1080, 1920}, 1.0f, {1080, 1920}, {800, 1500}, {800, 420}},
        // 1366 x 768 letterboxed: a 432 x 768 canvas in the middle; its centre is the screen's.
        {"letterboxed centre", {432, 768}, 1.0f, {432, 768}, {216, 384}, {216, 384}},
        // The screen still at 540 x 960 while the canvas is 360 x 640: the renderer stretches
        // the screen over the canvas, so (180, 448) is (180 * 1.5, (640 - 448) * 1.5) = (270, 288).
        {"screen lagging the canvas", {360, 640}, 1.5f, {540, 960}, {180, 448}, {270, 288}},
        // Turned to landscape before the game heard of it: 640 x 360 canvas, 360 x 640 screen;
        // (320, 90) -> (320 * 360 / 640 = 180, (360 - 90) * 640 / 360 = 480).
        {"rotated, not yet resized", {640, 360}, 2.0f, {360, 640}, {320, 90}, {180, 480}},
    };
    for (const Case& c : cases) {
        const PointerMapping map{c.canvas, c.screen};
        const Vec2 mouse = map.FromWindowPoint(c.point);
        EXPECT_FLOAT_EQ(mouse.x, c.expected.x) << c.what << " @" << c.ratio << ": mouse x";
        EXPECT_FLOAT_EQ(mouse.y, c.expected.y) << c.what << " @" << c.ratio << ": mouse y";
        // A finger arrives as its share of the canvas and lands on the same pixel as the mouse.
        const Vec2 finger = map.FromWindowFraction({c.point.x / c.canvas.x, c.point.y / c.canvas.y});
        EXPECT_NEAR(finger.x, c.expected.x, 1e-3f) << c.what << " @" << c.ratio << ": finger x";
        EXPECT_NEAR(finger.y, c.expected.y, 1e-3f) << c.what << " @" << c.ratio << ": finger y";
    }
}

TEST(PointerMappingTest, AWindowOfNoSizeMapsToTheOriginInsteadOfDividingByZero) {
    const PointerMapping map{{0, 0}, {540, 960}};
    const Vec2 point = map.FromWindowPoint({10, 10});
    EXPECT_EQ(point.x, 0.0f);
    EXPECT_EQ(point.y, 0.0f);
}

}  // namespace
