#pragma once
// Where a touch or a click on the window lands in the game's pixels. The window library reports
// the mouse in the window's own units (a desktop window's points; a page canvas's CSS pixels,
// whatever the device pixel ratio) with the origin at the top left, and fingers as fractions of
// the window. The game's pixels are the screen's (Screen.h), origin bottom left, and the renderer
// stretches that screen over the whole window: so a point maps by its share of the window, and a
// touch lands on what is drawn under it even while the screen's size lags the window's (the frame
// between a resize and its event). Pure arithmetic, so it is tested without a window.
//
//   const PointerMapping map{window.Size(), Screen::Size()};
//   input.Queue({Device::Mouse, Action::Down, 0, map.FromWindowPoint({event.x, event.y})});

#include "platform/core/Math.h"

namespace Platform {

struct PointerMapping {
    Vec2 windowSize;  // in the units mouse positions arrive in
    Vec2 screenSize;  // the game's pixels (Screen::Size())

    // A mouse position in window units, origin top left -> the game's pixels, origin bottom left.
    // A window of no size (not shown yet) maps everything to the origin.
    Vec2 FromWindowPoint(Vec2 point) const;
    // A finger's position as fractions of the window (0..1, origin top left) -> the game's pixels.
    Vec2 FromWindowFraction(Vec2 fraction) const;
};

}  // namespace Platform
