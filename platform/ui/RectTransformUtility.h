#pragma once
// Conversions between screen points and UI rectangles.

#include "platform/core/Math.h"

namespace Platform {

class Camera;
class RectTransform;
class Transform;

class RectTransformUtility {
public:
    // The point of rect's plane under a screen point (pixels, bottom-left origin), in rect's own
    // space (origin at its pivot), after laying rect out. camera is the canvas's camera: null for
    // a screen-space canvas, the only kind there is, so a camera makes the answer false. False
    // also when the rectangle's plane is edge-on to the screen; localPoint is then (0, 0).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec2& localPoint);
    // True when the screen point lies on rect (border included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                             const Camera* camera = nullptr);
    // The conversion for a transform whose pose is already current (no layout pass): the point of
    // its local x-y plane under the screen point, seen straight along the screen's depth.
    static bool ScreenPointToLocalPoint(const Transform& transform, Vec2 screenPoint, Vec2& localPoint);
};

}  // namespace Platform
