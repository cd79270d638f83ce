#pragma once
// The size of the screen a world draws to, in the same pixels as touch and mouse positions
// (origin bottom-left). Each World has its own (one of its services, World::Services): the
// window sets it; headless runs and tests keep the portrait default. The calls without a world
// work on the current world's (World::Current); with no world there is only the default.

#include "platform/core/Math.h"

namespace Platform {

class World;

class Screen {
public:
    // Portrait phone proportions, the size headless runs use.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    // Width in pixels.
    static int Width();
    static int Width(World& world);
    // Height in pixels.
    static int Height();
    static int Height(World& world);
    // Width and height as a vector.
    static Vec2 Size();
    static Vec2 Size(World& world);
    // Width divided by height.
    static float Aspect();
    static float Aspect(World& world);
    // Sets the size; a width or height below 1 is refused with an error and changes nothing, as
    // is a call with no current world.
    static void SetSize(int width, int height);
    static void SetSize(World& world, int width, int height);
    // Goes back to the default size (tests that changed it); with no world, nothing to do.
    static void Reset();
};

}  // namespace Platform
