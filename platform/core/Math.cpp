#include "platform/core/Math.h"

#include <cmath>

namespace Platform {

Quat EulerToQuat(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    // Fixed axes, z first: the first rotation stands rightmost.
    return qy * qx * qz;
}

Vec3 QuatToEuler(const Quat& q) {
    // R = Ry * Rx * Rz; glm stores columns, so R[row][col] is m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);  // R[1][2] = -sin x
    const float x = std::asin(sx);
    float y = 0, z = 0;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);  // R[0][2] = sin y cos x, R[2][2] = cos y cos x
        z = std::atan2(m[0][1], m[1][1]);  // R[1][0] = cos x sin z, R[1][1] = cos x cos z
    } else {
        // Gimbal lock: only a sum of y and z is defined; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::degrees(Vec3(x, y, z));
}

Quat LookRotation(const Vec3& direction, const Vec3& up) {
    const float length = glm::length(direction);
    if (length < 1e-6f) return IdentityQuat();
    const Vec3 forward = direction / length;
    Vec3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-6f) {
        // Looking straight up or down: any right axis perpendicular to forward will do.
        right = glm::cross(Vec3(0, 0, 1), forward);
        if (glm::length(right) < 1e-6f) right = Vec3(1, 0, 0);
    }
    right = glm::normalize(right);
    const Vec3 newUp = glm::cross(forward, right);
    glm::mat3 basis;
    basis[0] = right;
    basis[1] = newUp;
    basis[2] = forward;
    return glm::normalize(glm::quat_cast(basis));
}

}  // namespace Platform
