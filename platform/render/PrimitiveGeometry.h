#pragma once
// The triangle meshes of the built-in primitives, generated on the CPU, each filling the unit box
// centred on the origin as MeshRenderer describes (the model matrix scales it to the renderer's
// size). Curved surfaces get smooth normals, faces and caps flat ones: a clean low-poly look.
//
// Winding: seen from outside, the corners a, b, c of a triangle satisfy cross(b - a, c - a)
// pointing outwards; with x right, y up, z forward that is clockwise on screen.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace Platform {

// A triangle mesh on the CPU, ready to upload.
struct MeshGeometry {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;           // one per position, unit length, for the unit-box shape
    std::vector<std::uint16_t> indices;  // three per triangle
    // The box around every position.
    Vec3 boundsMin{0, 0, 0};
    Vec3 boundsMax{0, 0, 0};
};

// Builds a primitive's mesh; a capsule gets end caps half the box tall (a sphere), see below.
MeshGeometry BuildPrimitiveGeometry(MeshRenderer::Primitive primitive);
// A capsule whose two end caps are each capHeight of the unit box tall (clamped to 0.01..0.5),
// so a renderer of size s with caps of radius r = min(s.x, s.z) / 2 uses capHeight = r / s.y.
MeshGeometry BuildCapsuleGeometry(float capHeight);
// The cap height a capsule renderer of that size needs.
float CapsuleCapHeight(const Vec3& size);

}  // namespace Platform
