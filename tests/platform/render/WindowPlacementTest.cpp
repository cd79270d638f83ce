#include <gtest/gtest.h>

#include "platform/render/WindowPlacement.h"

using Platform::DesktopRect;
using Platform::PlaceWindow;
using Platform::WindowFrame;

namespace {

TEST(WindowPlacementTest, TheWindowFitsTheUsableAreaInItsOwnProportionAndIsCentred) {
    const WindowFrame titleBar{30, 0, 0, 0};  // a 30-pixel title bar, no side borders
    const WindowFrame framed{28, 4, 4, 4};
    struct Case {
        const char* what;
        int width, height;
        DesktopRect usable;
        WindowFrame frame;
        DesktopRect expected;
    };
    const Case cases[] = {
        // 1366 x 768 less a 40-pixel task bar: room 1366 x 698 under the title bar; 540 x 960
        // scales to 698 high, 540 * 698 / 960 = 392.6 -> 392 wide; x = (1366 - 392) / 2 = 487.
        {"laptop", 540, 960, {0, 0, 1366, 728}, titleBar, {487, 30, 392, 698}},
        // 1920 x 1080 less 40: room 1920 x 1010 holds 960; x = (1920 - 540) / 2 = 690,
        // y = 30 + (1010 - 960) / 2 = 55.
        {"full HD", 540, 960, {0, 0, 1920, 1040}, titleBar, {690, 55, 540, 960}},
        // A phone-sized display without a frame: exactly 360 x 640, no pixel lost to rounding.
        {"phone", 540, 960, {0, 0, 360, 640}, {}, {0, 0, 360, 640}},
        // --size 1080x1920 on full HD: 1010 high, 1080 * 1010 / 1920 = 568.1 -> 568 wide.
        {"large --size", 1080, 1920, {0, 0, 1920, 1040}, titleBar, {676, 30, 568, 1010}},
        // A landscape size on a narrow portrait display runs out of width first:
        // room 1072 x 1888, 1600 x 900 -> 1072 x 900 * 1072 / 1600 = 603.
        {"width limits", 1600, 900, {0, 0, 1080, 1920}, framed, {4, 28 + (1888 - 603) / 2, 1072, 603}},
        // The second monitor's area starts at x = 1920 and below a top panel at y = 27.
        {"second monitor",
         540,
         960,
         {1920, 27, 1280, 997},
         framed,
         {1920 + 4 + (1272 - 540) / 2, 27 + 28 + 2, 540, 960}},
        // Already small enough: unchanged, centred.
        {"small", 360, 640, {0, 0, 1366, 728}, titleBar, {503, 30 + (698 - 640) / 2, 360, 640}},
        // A frame larger than the display still leaves a 1 x 1 window on it.
        {"no room", 540, 960, {0, 0, 20, 20}, {30, 0, 0, 0}, {9, 30, 1, 1}},
    };
    for (const Case& c : cases) {
        const DesktopRect placed = PlaceWindow(c.width, c.height, c.usable, c.frame);
        EXPECT_EQ(placed, c.expected) << c.what << ": got " << placed.x << "," << placed.y << " " << placed.width << "x"
                                      << placed.height;
    }
}

}  // namespace
