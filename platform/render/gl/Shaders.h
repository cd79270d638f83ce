#pragma once
// The renderer's GLSL ES 3.00 programs (the subset WebGL2 has).

namespace Platform::Shaders {

// The fragments of every program whose vertices bring their colour, lit or not: they pass the
// interpolated colour on (lit meshes, line ribbons, the UI's plain rectangles, the render
// benchmark's baseline).
inline constexpr const char* VertexColorFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)";

// Flat-coloured meshes under one directional light and a sky-to-ground ambient, drawn
// instanced: each instance brings the three rows of its model matrix that are not (0, 0, 0, 1),
// and its colour. Lit per vertex: with no highlight, the light is all but linear in the normal,
// so across the facets of these low-poly meshes it looks as lit per pixel does, and the
// fragments (most of a frame's pixels) then only pass their colour on.
//
// Normals turn by the inverse transpose of the model's 3 x 3 part M, whose rows are the cross
// products of M's rows over det M: those cross products point normals the right way for any
// scale, once flipped back where det M < 0 (a mirrored mesh), and normalize drops det M's size.
inline constexpr const char* LitVertex = R"(#version 300 es
in vec3 aPosition;
in vec3 aNormal;
in vec4 aModelRow0;
in vec4 aModelRow1;
in vec4 aModelRow2;
in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 vColor;
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModelRow0, local), dot(aModelRow1, local), dot(aModelRow2, local));
    vec3 r0 = aModelRow0.xyz, r1 = aModelRow1.xyz, r2 = aModelRow2.xyz;
    vec3 x = cross(r1, r2);
    float handedness = dot(r0, x) < 0.0 ? -1.0 : 1.0;
    vec3 n = normalize(handedness * vec3(dot(x, aNormal), dot(cross(r2, r0), aNormal), dot(cross(r0, r1), aNormal)));
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vColor = vec4(aColor.rgb * (ambient + uLightColor * diffuse), aColor.a);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Meshes flattened onto the ground along the light, in one translucent dark colour (the same
// instance layout as the lit meshes).
inline constexpr const char* ShadowVertex = R"(#version 300 es
in vec3 aPosition;
in vec4 aModelRow0;
in vec4 aModelRow1;
in vec4 aModelRow2;
uniform mat4 uShadow;
uniform mat4 uViewProjection;
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModelRow0, local), dot(aModelRow1, local), dot(aModelRow2, local));
    gl_Position = uViewProjection * (uShadow * vec4(world, 1.0));
}
)";

inline constexpr const char* ShadowFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 outColor;
void main() {
    outColor = uColor;
}
)";

// Line ribbons: world-space vertices with their own colours.
inline constexpr const char* RibbonVertex = R"(#version 300 es
in vec3 aPosition;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Particles: camera-facing quads with a soft round falloff, each corner bringing its particle's
// centre, size and colour.
inline constexpr const char* ParticleVertex = R"(#version 300 es
in vec2 aCorner;
in vec4 aCenterSize;
in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 offset = (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (aCenterSize.w * 0.5);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aCenterSize.xyz + offset, 1.0);
}
)";

inline constexpr const char* ParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
    float falloff = 1.0 - smoothstep(0.0, 1.0, length(vCorner));
    outColor = vec4(vColor.rgb, vColor.a * falloff);
}
)";

// The UI: screen-pixel quads, textured (a white texel for plain rectangles) and tinted.
inline constexpr const char* UiVertex = R"(#version 300 es
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uViewportSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uViewportSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* UiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace Platform::Shaders
