#pragma once
// What the UI ray cast reports: one element under a screen point.

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {

class SceneObject;

// A query of the UI at a screen point (pixels, bottom-left origin).
struct PointerEventData {
    Vec2 position{0, 0};
};

// One UI element found under the point.
struct UiHit {
    Handle<SceneObject> sceneObject;
    int depth = 0;  // draw order: greater is nearer the front
};

}  // namespace Platform
