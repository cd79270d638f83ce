#pragma once
// What the renderer draws with besides the scene: the light, the ground shadows, the colour
// behind everything when no camera draws, and the per-frame counts it reports.

#include "platform/core/Math.h"

namespace Platform {

struct Lighting {
    // The way the directional light travels (need not be unit length; must point down for
    // ground shadows to fall).
    Vec3 direction{0.35f, -1.0f, 0.45f};
    Rgba lightColor{0.68f, 0.66f, 0.62f, 1};
    // Ambient light from above and from below; a surface gets the blend by how much it faces up.
    Rgba skyAmbient{0.46f, 0.48f, 0.54f, 1};
    Rgba groundAmbient{0.30f, 0.28f, 0.27f, 1};
    // Shadows fall onto the plane y = groundHeight, where a mesh's top lies on it (the floor).
    float groundHeight = 0;
    // How dark shadows are: 0 none, 1 black.
    float shadowOpacity = 0.32f;
};

struct RenderStats {
    // Cameras that drew, GL draw calls issued and triangles submitted in the frame.
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    // Of those triangles, the ones the ground shadows drew (each caster a second time, from its
    // coarser stand-in).
    int shadowTriangles = 0;
    // Mesh renderers drawn, shadows cast, line points, particles and UI quads of the frame
    // (summed over the cameras).
    int meshes = 0;
    int shadows = 0;
    int linePoints = 0;
    int particles = 0;
    int uiQuads = 0;
};

}  // namespace Platform
