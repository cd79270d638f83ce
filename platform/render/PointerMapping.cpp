/*
 * Converts pointer positions to game pixels, reducing window units to fractions first.
 */
#include "platform/render/PointerMapping.h"

namespace Platform {

Vec2 PointerMapping::FromWindowPoint(Vec2 point) const {
    if (windowSize.x <= 0 || windowSize.y <= 0) return {0, 0};
    return FromWindowFraction({point.x / windowSize.x, point.y / windowSize.y});
}

Vec2 PointerMapping::FromWindowFraction(Vec2 fraction) const {
    // With a screen height of 600, a fraction of 0.25 from the top gives y 450.
    return {fraction.x * screenSize.x, (1.0f - fraction.y) * screenSize.y};
}

}  // namespace Platform
