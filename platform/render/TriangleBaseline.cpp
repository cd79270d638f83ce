/*
 * Draws a fixed load of lit boxes in a single draw call. Create turns the wanted triangle count
 * into whole boxes, lays them out in a grid directly in clip space and uploads them once; Draw
 * then sets the GL state it needs and replays the buffers. The grid is shaped by the drawable size
 * at creation, so a later resize stretches it. Creation, drawing and destruction all make GL calls
 * and need the context to be there.
 */
#include "platform/render/TriangleBaseline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Window.h"
#include "platform/render/gl/GlFunctions.h"
#include "platform/render/gl/ShaderProgram.h"

namespace Platform {
namespace {

// Lit the way the renderer lights its meshes, one light and an ambient term, per vertex.
constexpr const char* BaselineVertex = R"(#version 300 es
in vec3 aPosition;
in vec3 aNormal;
out vec3 vColor;
void main() {
    float light = 0.45 + 0.55 * max(dot(aNormal, normalize(vec3(-0.3, 0.8, -0.5))), 0.0);
    vColor = vec3(0.8, 0.5, 0.3) * light;
    gl_Position = vec4(aPosition, 1.0);
}
)";

constexpr const char* BaselineFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 outColor;
void main() {
    outColor = vec4(vColor, 1.0);
}
)";

constexpr int TrianglesPerBox = 12;

// The six faces of a unit box: outward normal and two edge directions, wound so that the
// triangles face outwards.
struct Face {
    // For each face, u cross v equals the normal. Swapping the two would reverse the winding and
    // the face would be culled.
    Vec3 normal, u, v;
};
constexpr Face BoxFaces[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

// Turned so that three faces show and three face away, as a mesh in a perspective view does.
Vec3 Turn(const Vec3& p) {
    // Radians, about 34 and 26 degrees: first around y, then around x. Being pure rotation, it
    // keeps normals at unit length, as the shader expects.
    const float yaw = 0.6f, pitch = 0.45f;
    const Vec3 a(p.x * std::cos(yaw) + p.z * std::sin(yaw), p.y, -p.x * std::sin(yaw) + p.z * std::cos(yaw));
    return {a.x, a.y * std::cos(pitch) - a.z * std::sin(pitch), a.y * std::sin(pitch) + a.z * std::cos(pitch)};
}

}  // namespace

// A name of 0 means the object was never made, so the destructor also suits a Create that stopped
// when the program failed to build.
struct TriangleBaseline::Gpu {
    ShaderProgram program;
    GLuint layout = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    ~Gpu() {
        if (layout) Gl().DeleteVertexArrays(1, &layout);
        if (vertices) Gl().DeleteBuffers(1, &vertices);
        if (indices) Gl().DeleteBuffers(1, &indices);
    }
};

TriangleBaseline::TriangleBaseline(Window& window, int triangles)
    : _window(window), _triangles(triangles), _gpu(std::make_unique<Gpu>()) {}

TriangleBaseline::~TriangleBaseline() = default;

std::unique_ptr<TriangleBaseline> TriangleBaseline::Create(Window& window, int triangles, std::string& error) {
    // Rounds up to whole boxes: 100 triangles become 9 boxes, or 108 triangles, and a count of 0
    // or less still gives one box. The constructor gets the rounded count.
    const int boxes = std::max(1, (triangles + TrianglesPerBox - 1) / TrianglesPerBox);
    std::unique_ptr<TriangleBaseline> baseline(new TriangleBaseline(window, boxes * TrianglesPerBox));
    Gpu& gpu = *baseline->_gpu;
    if (!gpu.program.Build("baseline", BaselineVertex, BaselineFragment, {"aPosition", "aNormal"}, error))
        return nullptr;
    // Square cells over the viewport, one box in each, so the boxes cover it about once.
    const Vec2 size = window.DrawableSize();
    const float width = std::max(size.x, 1.0f), height = std::max(size.y, 1.0f);
    // Side of a square cell in pixels. For 540 x 960 and 9 boxes it is 240, which gives ceil(2.25)
    // = 3 columns and 3 rows. When the division leaves a remainder, the last row is only partly
    // filled.
    const float cell = std::sqrt(width * height / static_cast<float>(boxes));
    const int columns = std::max(1, static_cast<int>(std::ceil(width / cell)));
    const int rows = (boxes + columns - 1) / columns;
    // Clip space runs from -1 to 1, hence the 2.
    const Vec2 cellSize(2.0f / static_cast<float>(columns), 2.0f / static_cast<float>(rows));
    std::vector<float> vertices;
    std::vector<GLuint> indices;
    // Four vertices of six floats for each of six faces. Corners are not shared between faces
    // because each face needs its own normal.
    vertices.reserve(static_cast<std::size_t>(boxes) * 24 * 6);
    indices.reserve(static_cast<std::size_t>(boxes) * 36);
    for (int b = 0; b < boxes; ++b) {
        // Box 0 sits at the lower left, and depth steps through seven values from -0.3 to 0.3.
        const Vec3 centre(-1.0f + (static_cast<float>(b % columns) + 0.5f) * cellSize.x,
                          -1.0f + (static_cast<float>(b / columns) + 0.5f) * cellSize.y,
                          static_cast<float>(b % 7) / 10.0f - 0.3f);
        // Edge so that the turned box spans about its cell; depth kept well inside the clip range.
        const Vec3 scale(cellSize.x * 0.62f, cellSize.y * 0.62f, 0.05f);
        for (const Face& face : BoxFaces) {
            const auto first = static_cast<GLuint>(vertices.size() / 6);
            const Vec3 normal = Turn(face.normal);
            for (int corner = 0; corner < 4; ++corner) {
                // Bit 0 of the corner picks the side along u and bit 1 the side along v, so
                // corners 0 to 3 are (-,-), (+,-), (-,+) and (+,+).
                const float su = corner & 1 ? 0.5f : -0.5f, sv = corner & 2 ? 0.5f : -0.5f;
                const Vec3 local = Turn(face.normal * 0.5f + face.u * su + face.v * sv);
                // Clip space looks down +z, a mirror of the box's own frame: flipping z keeps the
                // outward faces wound counter-clockwise on screen.
                const Vec3 p = centre + Vec3(local.x * scale.x, local.y * scale.y, -local.z * scale.z);
                // The normal's z is flipped along with the position's, but it is not scaled, which
                // would spoil its length.
                vertices.insert(vertices.end(), {p.x, p.y, p.z, normal.x, normal.y, -normal.z});
            }
            // Corners 0, 1, 3 and 0, 3, 2 both run counter-clockwise seen from outside the face.
            indices.insert(indices.end(), {first, first + 1, first + 3, first, first + 3, first + 2});
        }
    }
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    Gl().GenVertexArrays(1, &gpu.layout);
    Gl().BindVertexArray(gpu.layout);
    Gl().GenBuffers(1, &gpu.vertices);
    Gl().BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    Gl().BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                    GL_STATIC_DRAW);
    Gl().GenBuffers(1, &gpu.indices);
    // The vertex array records this binding, so it has to be made while the layout is bound; Draw
    // binds nothing but the layout.
    Gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    Gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                    GL_STATIC_DRAW);
    // Location 0 is the position and 1 the normal, in the order the names were given to Build. A
    // vertex takes 24 bytes, with the normal 12 bytes in.
    Gl().EnableVertexAttribArray(0);
    Gl().VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    Gl().EnableVertexAttribArray(1);
    Gl().VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                             reinterpret_cast<const void*>(3 * sizeof(float)));
    Gl().BindVertexArray(0);
    return baseline;
}

void TriangleBaseline::Draw() {
    const Vec2 size = _window.DrawableSize();
    Gl().Viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    Gl().ClearColor(0.2f, 0.3f, 0.45f, 1.0f);
    // Set before the clear, which would otherwise skip any depth or stencil bits masked off by
    // earlier drawing in the context.
    Gl().DepthMask(GL_TRUE);
    Gl().StencilMask(0xFF);
    Gl().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Gl().Enable(GL_DEPTH_TEST);
    Gl().DepthFunc(GL_LESS);
    Gl().Enable(GL_CULL_FACE);
    Gl().CullFace(GL_BACK);
    Gl().FrontFace(GL_CCW);
    Gl().Disable(GL_BLEND);
    Gl().Disable(GL_STENCIL_TEST);
    _gpu->program.Use();
    Gl().BindVertexArray(_gpu->layout);
    // With an element buffer bound, the null pointer means offset 0 into it.
    Gl().DrawElements(GL_TRIANGLES, _gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    Gl().BindVertexArray(0);
}

}  // namespace Platform
