#pragma once
// The engine's value types and its rotation conventions.
//
// Space is y up, z forward, x right. Euler angles (x, y, z) in degrees rotate about z, then x,
// then y, all about fixed axes: Euler(0, 90, 0) turns forward (0, 0, 1) into (1, 0, 0).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A colour of four floats from 0 to 1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Half a turn in radians, as precise as a float holds it.
inline constexpr float Pi = 3.14159265358979f;

// The identity rotation.
inline Quat IdentityQuat() { return Quat(1, 0, 0, 0); }

// The rotation of Euler angles (x, y, z) in degrees, applied z first, then x, then y.
Quat EulerToQuat(const Vec3& degrees);
// Euler angles in degrees (x in -90..90, y and z in -180..180) that EulerToQuat turns back into q.
Vec3 QuatToEuler(const Quat& q);
// The rotation that turns forward (0, 0, 1) towards direction, with world up (0, 1, 0) as the hint.
Quat LookRotation(const Vec3& direction, const Vec3& up = Vec3(0, 1, 0));
// The forward axis (0, 0, 1) turned by q.
inline Vec3 Forward(const Quat& q) { return q * Vec3(0, 0, 1); }

}  // namespace Platform
