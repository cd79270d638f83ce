/*
 * Keeps a polyline's points, width and colour ramp, and answers what a drawer needs to know for
 * each point. A bad index or width is logged with the object's name and then survived: reads give
 * the origin, writes leave the state alone. Points are stored in whichever space the line uses,
 * and WorldPosition applies the object's transform only for a line in its own space.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Platform {

Vec3 LineRenderer::GetPosition(std::size_t index) const {
    if (index < _positions.size()) return _positions[index];
    Log::Errorf("line on '{}' has {} points; there is no point {}", GetSceneObject().Name(), _positions.size(), index);
    return Vec3(0);
}

void LineRenderer::SetPosition(std::size_t index, const Vec3& position) {
    if (index < _positions.size()) {
        _positions[index] = position;
        return;
    }
    Log::Errorf("line on '{}' has {} points; point {} cannot be set (set the count first)", GetSceneObject().Name(),
                _positions.size(), index);
}

Vec3 LineRenderer::WorldPosition(std::size_t index) const {
    const Vec3 position = GetPosition(index);
    return _useWorldSpace ? position : GetTransform().TransformPoint(position);
}

void LineRenderer::OnCreate() {
    // NaN fails this comparison as well, so it is replaced along with negative widths.
    if (_width >= 0) return;
    Log::Errorf("line on '{}': width {} is below 0; it is {} instead", GetSceneObject().Name(), _width, DefaultWidth);
    _width = DefaultWidth;
}

void LineRenderer::SetWidth(float width) {
    if (width >= 0) {
        _width = width;
        return;
    }
    Log::Errorf("line on '{}': width {} is below 0; it stays {}", GetSceneObject().Name(), width, _width);
}

Rgba LineRenderer::ColorAt(float fraction) const {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    return {_startColor.r + (_endColor.r - _startColor.r) * t, _startColor.g + (_endColor.g - _startColor.g) * t,
            _startColor.b + (_endColor.b - _startColor.b) * t, _startColor.a + (_endColor.a - _startColor.a) * t};
}

Rgba LineRenderer::ColorAtPoint(std::size_t index) const {
    const std::size_t count = _positions.size();
    // A bad index is not logged here, unlike in GetPosition. A lone point takes the start colour,
    // which also keeps count - 1 below from being zero.
    if (index >= count) return _endColor;
    if (count < 2) return _startColor;
    float total = 0, upTo = 0;
    for (std::size_t i = 1; i < count; ++i) {
        // Lengths are measured between the stored points. With points at x = 0, 1 and 4, point 1
        // has upTo 1 of total 4, so it gets the colour at 0.25.
        const float segment = glm::length(_positions[i] - _positions[i - 1]);
        total += segment;
        if (i <= index) upTo += segment;
    }
    if (total <= 0) return ColorAt(static_cast<float>(index) / static_cast<float>(count - 1));
    return ColorAt(upTo / total);
}

}  // namespace Platform
