#pragma once
// A named picture: a rectangle of a texture that images draw.

#include <string>

#include "platform/core/Math.h"

namespace Platform {

struct Sprite {
    // The sprite's name inside its atlas.
    std::string name;
    // Resource path of the texture that holds the pixels.
    std::string texture;
    // Lower-left corner of the rectangle in the texture, in pixels (origin bottom-left).
    Vec2 regionOrigin{0, 0};
    // Width and height of the rectangle, in pixels.
    Vec2 regionSize{0, 0};
};

}  // namespace Platform
