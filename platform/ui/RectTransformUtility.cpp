/*
 * Turns a screen point into local coordinates by running a line along z through the point, meeting
 * it with the rectangle's plane and solving for the two local axes. The rectangle versions refuse
 * a camera, lay the element out and then hand over to the transform version, which reads the
 * matrix as it stands. Containment is the same conversion followed by a bounds test.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

bool RectTransformUtility::ScreenPointToLocalPoint(const Transform& transform, Vec2 screenPoint, Vec2& localPoint) {
    localPoint = Vec2(0, 0);
    const Mat4 toWorld = transform.LocalToWorldMatrix();
    const Vec3 origin(toWorld[3]);
    const Vec3 axisX(toWorld[0]);
    const Vec3 axisY(toWorld[1]);
    const Vec3 normal = glm::cross(axisX, axisY);
    // This length is the area spanned by the two axes, zero when either is scaled to zero; the
    // negated test below also turns away NaN.
    const float normalLength = glm::length(normal);
    // A zero-sized or edge-on rectangle has no point under the finger.
    if (!(normalLength > 1e-12f) || std::abs(normal.z) < 1e-6f * normalLength) return false;

    // The screen point seen along depth (z) meets the plane through origin.
    const float depth =
        origin.z - ((screenPoint.x - origin.x) * normal.x + (screenPoint.y - origin.y) * normal.y) / normal.z;
    const Vec3 onPlane(screenPoint, depth);
    // Solve onPlane - origin = a * axisX + b * axisY in the plane's own (possibly skewed) axes.
    const Vec3 d = onPlane - origin;
    const float xx = glm::dot(axisX, axisX), xy = glm::dot(axisX, axisY), yy = glm::dot(axisY, axisY);
    const float det = xx * yy - xy * xy;
    if (!(std::abs(det) > 0)) return false;
    const float dx = glm::dot(axisX, d), dy = glm::dot(axisY, d);
    // Cramer's rule: with axes (2, 0, 0) and (0, 2, 0) and d = (10, 4, 0), dx = 20, dy = 8 and det
    // = 16, giving (5, 2).
    const Vec2 solved((dx * yy - dy * xy) / det, (dy * xx - dx * xy) / det);
    if (!std::isfinite(solved.x) || !std::isfinite(solved.y)) return false;
    localPoint = solved;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              const Camera* camera, Vec2& localPoint) {
    localPoint = Vec2(0, 0);
    if (camera) return false;
    // Layout writes the local position, so it has to run before the matrix is read.
    rect.UpdateLayout();
    return ScreenPointToLocalPoint(rect.GetTransform(), screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const Camera* camera) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.Rect().Contains(local);
}

}  // namespace Platform
