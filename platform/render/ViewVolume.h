#pragma once
// The space a camera sees, as the six planes of its world-to-clip matrix, so the renderer can
// skip what lies outside it before drawing:
//
//     const ViewVolume volume(view.viewProjection);
//     if (!volume.Overlaps(worldMin, worldMax)) continue;  // nothing of it can show
//
// The test is conservative: a box is only refused when it lies wholly outside one plane, so a
// box just beyond a corner of the view may pass, but nothing that shows is ever skipped.

#include "platform/core/Math.h"

namespace Platform {

class ViewVolume {
public:
    // The volume seen through viewProjection (clip depth -1 to 1, as GL expects).
    explicit ViewVolume(const Mat4& viewProjection);

    // Whether any part of the world-aligned box from min to max may be in view.
    bool Overlaps(const Vec3& min, const Vec3& max) const;

    // Where on the plane y = ground the box's shadow can fall, with the light travelling along
    // direction (which must point down): the bounds of its corners carried down to the plane.
    static void GroundShadowBounds(const Vec3& min, const Vec3& max, const Vec3& direction, float ground,
                                   Vec3& shadowMin, Vec3& shadowMax);

private:
    // Each plane's normal (xyz) points inwards; a point p is inside when dot(xyz, p) + w >= 0.
    Vec4 _planes[6];
};

}  // namespace Platform
