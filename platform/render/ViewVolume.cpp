#include "platform/render/ViewVolume.h"

namespace Platform {

ViewVolume::ViewVolume(const Mat4& m) {
    // A clip-space point is seen when -w <= x, y, z <= w; each bound is a plane in world space
    // made of the matrix's rows (glm stores columns, so row i is m[0][i] .. m[3][i]).
    const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[axis * 2] = w + row(axis);
        _planes[axis * 2 + 1] = w - row(axis);
    }
}

bool ViewVolume::Overlaps(const Vec3& min, const Vec3& max) const {
    for (const Vec4& plane : _planes) {
        // The corner furthest along the plane's inward normal: if even it is outside, all are.
        const Vec3 far(plane.x >= 0 ? max.x : min.x, plane.y >= 0 ? max.y : min.y, plane.z >= 0 ? max.z : min.z);
        if (plane.x * far.x + plane.y * far.y + plane.z * far.z + plane.w < 0) return false;
    }
    return true;
}

void ViewVolume::GroundShadowBounds(const Vec3& min, const Vec3& max, const Vec3& direction, float ground,
                                    Vec3& shadowMin, Vec3& shadowMax) {
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z);
        // Along the light from p down to the ground: p + direction * t with p.y + direction.y * t = ground.
        const float t = (ground - p.y) / direction.y;
        const Vec3 onGround(p.x + direction.x * t, ground, p.z + direction.z * t);
        shadowMin = corner == 0 ? onGround : glm::min(shadowMin, onGround);
        shadowMax = corner == 0 ? onGround : glm::max(shadowMax, onGround);
    }
}

}  // namespace Platform
