#pragma once
// An axis-aligned rectangle in some 2D space: a UI element's own space, or screen pixels.

#include "platform/core/Math.h"

namespace Platform {

struct UiRect {
    // The lower-left corner.
    Vec2 min{0, 0};
    // Width and height; a negative extent (an over-inset stretch) contains nothing.
    Vec2 size{0, 0};

    // The upper-right corner.
    Vec2 Max() const { return min + size; }
    // The middle point.
    Vec2 Center() const { return min + size * 0.5f; }
    // True when the point lies inside or on the border.
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace Platform
