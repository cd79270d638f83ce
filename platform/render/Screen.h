#pragma once
// The size of the screen the game draws to, in the same pixels as touch and mouse positions
// (origin bottom-left). The window sets it; headless runs and tests keep the portrait default.

#include "platform/core/Math.h"

namespace Platform {

class Screen {
public:
    // Portrait phone proportions, the size headless runs use.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    // Width in pixels.
    static int Width();
    // Height in pixels.
    static int Height();
    // Width and height as a vector.
    static Vec2 Size();
    // Width divided by height.
    static float Aspect();
    // Sets the size; a width or height below 1 is refused with an error and changes nothing.
    static void SetSize(int width, int height);
    // Goes back to the default size (tests that changed it).
    static void Reset();
};

}  // namespace Platform
