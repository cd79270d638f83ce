/*
 * Walks the points once, working out for each a unit side vector at right angles to the line and
 * the view, and joins it to the previous point's side to form a quad. Tangent and side carry over
 * from point to point, so degenerate spots reuse the last good direction.
 */
#include "platform/render/LineRibbon.h"

namespace Platform {
namespace {

constexpr float Tiny = 1e-10f;

// Any unit vector at right angles to direction, for a view straight along the line.
Vec3 AnyPerpendicular(const Vec3& direction) {
    // The helper axis must not be near parallel to direction, or the cross product would shrink
    // towards zero and could not be normalized.
    const Vec3 axis = std::abs(direction.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(direction, axis));
}

}  // namespace

void LineRibbon::Build(const std::vector<Vec3>& points, const std::vector<Rgba>& colors, float width,
                       const Vec3& cameraPosition, std::vector<RibbonVertex>& out) {
    const std::size_t count = points.size();
    if (count < 2 || colors.size() < count || !(width > 0)) return;
    const float half = width * 0.5f;
    Vec3 tangent(0, 0, 1);
    Vec3 previousSide(0);
    for (std::size_t k = 0; k < count; ++k) {
        // An inner point uses the chord between its neighbours, an end point its single segment.
        // Where the chord vanishes, as when the line doubles back, the last tangent stays.
        const Vec3 across = points[k + 1 < count ? k + 1 : k] - points[k > 0 ? k - 1 : k];
        if (glm::dot(across, across) > Tiny) tangent = glm::normalize(across);
        Vec3 side = glm::cross(tangent, cameraPosition - points[k]);
        if (glm::dot(side, side) < Tiny) side = k > 0 ? previousSide : AnyPerpendicular(tangent);
        side = glm::normalize(side);
        // Keep the ribbon from twisting where the view direction flips it over.
        if (k > 0 && glm::dot(side, previousSide) < 0) side = -side;
        const Vec3 segment = points[k] - (k > 0 ? points[k - 1] : points[k]);
        if (k > 0 && glm::dot(segment, segment) > Tiny) {
            const RibbonVertex a{points[k - 1] - previousSide * half, colors[k - 1]};
            const RibbonVertex b{points[k - 1] + previousSide * half, colors[k - 1]};
            const RibbonVertex c{points[k] + side * half, colors[k]};
            const RibbonVertex d{points[k] - side * half, colors[k]};
            out.insert(out.end(), {a, b, c, a, c, d});
        }
        // Updated even when the segment was skipped, so the next quad starts from this point's
        // side.
        previousSide = side;
    }
}

}  // namespace Platform
