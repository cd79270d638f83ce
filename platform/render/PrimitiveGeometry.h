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

// How finely the round shapes are divided: facets around the y axis (at least 3), and rings from
// pole to pole of a sphere or of a capsule's two caps together (even, at least 2, so the equator
// is a ring).
struct MeshDetail {
    int segments = 16;
    int rings = 8;
};
// The meshes drawn lit: round enough for limbs a few hundred pixels tall, with facets that suit
// the low-poly look; twenty mannequins then stay near 50k triangles.
inline constexpr MeshDetail LitDetail{16, 8};
// The stand-ins that cast ground shadows: a flattened limb is a soft dark patch a few dozen
// pixels across, whose outline under the game's steep light is the ring around the shape's
// middle. Half its facets there show no corner a player would see, and a cap of one ring (a
// cone) only sharpens a shadow's far end by a pixel or two; a capsule takes 32 triangles for 256.
inline constexpr MeshDetail ShadowDetail{8, 2};

// Builds a primitive's mesh; a capsule gets end caps half the box tall (a sphere), see below.
MeshGeometry BuildPrimitiveGeometry(MeshRenderer::Primitive primitive, MeshDetail detail = LitDetail);
// A capsule whose two end caps are each capHeight of the unit box tall (clamped to 0.01..0.5),
// so a renderer of size s with caps of radius r = min(s.x, s.z) / 2 uses capHeight = r / s.y.
MeshGeometry BuildCapsuleGeometry(float capHeight, MeshDetail detail = LitDetail);
// The cap height a capsule renderer of that size needs.
float CapsuleCapHeight(const Vec3& size);

}  // namespace Platform
