/*
 * Keeps the size in two file-level integers that the getters read and that SetSize and Reset write
 * as a pair.
 */
#include "platform/render/Screen.h"

#include "platform/core/Log.h"

namespace Platform {
namespace {
int g_width = Screen::DefaultWidth;
int g_height = Screen::DefaultHeight;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
Vec2 Screen::Size() { return {static_cast<float>(g_width), static_cast<float>(g_height)}; }
// The height is at least 1, so this cannot divide by zero; the default gives 540 / 960 = 0.5625.
float Screen::Aspect() { return static_cast<float>(g_width) / static_cast<float>(g_height); }

void Screen::SetSize(int width, int height) {
    // Both sides are checked before either is stored, so 800 x 0 changes neither.
    if (width < 1 || height < 1) {
        Log::Errorf("screen size {} x {} is refused: both sides must be at least 1 pixel; it stays {} x {}", width,
                    height, g_width, g_height);
        return;
    }
    g_width = width;
    g_height = height;
}

void Screen::Reset() {
    g_width = DefaultWidth;
    g_height = DefaultHeight;
}

}  // namespace Platform
