#pragma once
// Turns a polyline into a flat ribbon that faces the camera: at each point the ribbon crosses
// the line at right angles to both the line and the view, half the width to either side, so a
// line looks equally wide from any angle. Joints share their corners, so a bend has no gaps.

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace Platform {

struct RibbonVertex {
    Vec3 position;
    Rgba color;
};

class LineRibbon {
public:
    // Appends two triangles per segment to out (six vertices), coloured by colors (one per
    // point). Segments of zero length, and lines of fewer than two points, add nothing.
    static void Build(const std::vector<Vec3>& points, const std::vector<Rgba>& colors, float width,
                      const Vec3& cameraPosition, std::vector<RibbonVertex>& out);
};

}  // namespace Platform
