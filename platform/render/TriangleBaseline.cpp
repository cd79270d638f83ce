/*
 * Create does the costly work once: it gathers the meshes, drops those outside the first camera's
 * view, and writes the rest in world space into one vertex buffer and one index buffer. Draw then
 * only sets GL state and issues a single draw call. The camera matrix and the geometry are frozen
 * at creation, so later movement in the world does not show. The GL objects live in Gpu, which
 * must be destroyed while their context is still current.
 */
#include "platform/render/TriangleBaseline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveGeometry.h"
#include "platform/render/ViewVolume.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GlFunctions.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/Shaders.h"

namespace Platform {
namespace {

// Lit as the renderer lights its meshes (one directional light, a sky-to-ground ambient), per
// vertex; the positions and normals are already in world space.
constexpr const char* BaselineVertex = R"(#version 300 es
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vec3 n = normalize(aNormal);
    float diffuse = max(dot(n, normalize(vec3(0.3, 0.8, -0.5))), 0.0);
    vec3 ambient = mix(vec3(0.35, 0.3, 0.25), vec3(0.45, 0.5, 0.6), n.y * 0.5 + 0.5);
    vColor = vec4(aColor.rgb * (ambient + vec3(0.9) * diffuse), aColor.a);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// One vertex of the written-out frame.
struct Vertex {
    Vec3 position;
    // Not unit length once a scaled model matrix has been applied; the vertex program normalizes
    // it.
    Vec3 normal;
    Rgba color;
};

// The lit mesh the renderer draws for a mesh renderer (MeshPass::MeshFor): a primitive, or a
// capsule of its cap height in thousandths.
const MeshGeometry& GeometryFor(const MeshRenderer& renderer, std::map<int, MeshGeometry>& made) {
    // A value outside the enum falls back to the first or last primitive.
    const int primitive = std::clamp(static_cast<int>(renderer.Mesh()), 0, MeshRenderer::PrimitiveCount - 1);
    int key = primitive;
    // Capsule keys start above the primitives' keys, so the two cannot collide. A cap height of
    // 0.2504 becomes PrimitiveCount + 250 and is built as 0.25, so capsules that round to the same
    // thousandth share one mesh.
    if (renderer.Mesh() == MeshRenderer::Primitive::Capsule)
        key = MeshRenderer::PrimitiveCount + static_cast<int>(std::lround(CapsuleCapHeight(renderer.Size()) * 1000.0f));
    auto found = made.find(key);
    if (found == made.end()) {
        MeshGeometry geometry =
            key < MeshRenderer::PrimitiveCount
                ? BuildPrimitiveGeometry(static_cast<MeshRenderer::Primitive>(primitive), LitDetail)
                : BuildCapsuleGeometry(static_cast<float>(key - MeshRenderer::PrimitiveCount) / 1000.0f, LitDetail);
        found = made.emplace(key, std::move(geometry)).first;
    }
    // Adding to a std::map does not move its other entries, so this reference stays valid while
    // more meshes are made.
    return found->second;
}

}  // namespace

// Zero names mean "not created yet", which lets the destructor clean up after a Create that
// returned early.
struct TriangleBaseline::Gpu {
    ShaderProgram program;
    GLint viewProjectionLocation = -1;
    Mat4 viewProjection{1.0f};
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

TriangleBaseline::TriangleBaseline(Window& window) : _window(window), _gpu(std::make_unique<Gpu>()) {}

// Defaulted here, where Gpu is a complete type, because the unique_ptr has to delete it.
TriangleBaseline::~TriangleBaseline() = default;

std::unique_ptr<TriangleBaseline> TriangleBaseline::Create(Window& window, World& world, std::string& error) {
    DrawList list;
    list.Gather(world);
    if (list.Cameras().empty()) {
        error = "the baseline needs a camera in the world";
        return nullptr;
    }
    const Camera& camera = *list.Cameras().front();
    std::unique_ptr<TriangleBaseline> baseline(new TriangleBaseline(window));
    Gpu& gpu = *baseline->_gpu;
    // The vertex source gives its inputs no locations, so the attribute numbers 0, 1 and 2 used
    // below rely on the order of these names.
    if (!gpu.program.Build("baseline", BaselineVertex, Shaders::VertexColorFragment, {"aPosition", "aNormal", "aColor"},
                           error))
        return nullptr;
    gpu.viewProjectionLocation = gpu.program.Uniform("uViewProjection");
    gpu.viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const ViewVolume volume(gpu.viewProjection);

    std::map<int, MeshGeometry> made;
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    for (const MeshRenderer* renderer : list.Meshes()) {
        const MeshGeometry& mesh = GeometryFor(*renderer, made);
        const Mat4 model = renderer->ModelMatrix();
        Vec3 lo(0), hi(0);
        // The bits of corner pick the maximum on x, y and z: corner 5 is max x, min y, max z. The
        // box around the eight placed corners encloses the whole mesh however it is rotated.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local(corner & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                             corner & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                             corner & 4 ? mesh.boundsMax.z : mesh.boundsMin.z);
            const Vec3 p(model * Vec4(local, 1.0f));
            // Corner 0 seeds both bounds; otherwise the initial zeros would stretch every box to
            // the world's origin.
            lo = corner == 0 ? p : glm::min(lo, p);
            hi = corner == 0 ? p : glm::max(hi, p);
        }
        if (!volume.Overlaps(lo, hi)) continue;  // the renderer leaves it out too
        // The inverse transpose keeps normals perpendicular under uneven scaling: with a scale of
        // (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the edge
        // (1, -1, 0), now (2, -1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        // A mirroring matrix turns the winding over; the renderer's vertex program keeps the
        // faces' sides by the same sign.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        // Mesh indices count from zero, so each is shifted by the vertices already written: after
        // a mesh of 24 vertices, the next one's index 3 becomes 27.
        const auto first = static_cast<GLuint>(vertices.size());
        for (std::size_t v = 0; v < mesh.positions.size(); ++v)
            vertices.push_back(
                {Vec3(model * Vec4(mesh.positions[v], 1.0f)), normalMatrix * mesh.normals[v], renderer->Color()});
        // Testing i + 2 avoids unsigned underflow on an empty list and ignores an incomplete last
        // triple.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const GLuint a = first + mesh.indices[i], b = first + mesh.indices[i + 1], c = first + mesh.indices[i + 2];
            // Swapping the last two corners restores the winding that Draw's culling expects.
            indices.insert(indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
        }
        ++baseline->_meshes;
    }
    baseline->_triangles = static_cast<int>(indices.size() / 3);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    Gl().GenVertexArrays(1, &gpu.layout);
    // The layout must be bound before the index buffer, because it records that binding and Draw
    // binds nothing but the layout.
    Gl().BindVertexArray(gpu.layout);
    Gl().GenBuffers(1, &gpu.vertices);
    Gl().BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    Gl().BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                    GL_STATIC_DRAW);
    Gl().GenBuffers(1, &gpu.indices);
    Gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    Gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                    GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    Gl().EnableVertexAttribArray(0);
    // With a buffer bound, the last argument is a byte offset into it, not an address; the layout
    // also remembers which vertex buffer was bound at this call.
    Gl().VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(Vertex, position)));
    Gl().EnableVertexAttribArray(1);
    Gl().VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    Gl().EnableVertexAttribArray(2);
    Gl().VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    Gl().BindVertexArray(0);
    return baseline;
}

// Sets the state it depends on itself, since other passes in the same context may have left it
// different.
void TriangleBaseline::Draw() {
    const Vec2 size = _window.DrawableSize();
    Gl().Viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    Gl().ClearColor(0.2f, 0.3f, 0.45f, 1.0f);
    // Both masks must be open before the clear, which obeys them.
    Gl().DepthMask(GL_TRUE);
    Gl().StencilMask(0xFF);
    Gl().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Gl().Enable(GL_DEPTH_TEST);
    Gl().DepthFunc(GL_LESS);
    // Wound as the renderer's meshes are, whose front faces run clockwise (MeshPass::DrawOpaque).
    Gl().Enable(GL_CULL_FACE);
    Gl().CullFace(GL_BACK);
    Gl().FrontFace(GL_CW);
    Gl().Disable(GL_BLEND);
    Gl().Disable(GL_STENCIL_TEST);
    _gpu->program.Use();
    // A uniform is written to the program in use, so this has to follow Use.
    ShaderProgram::Set(_gpu->viewProjectionLocation, _gpu->viewProjection);
    Gl().BindVertexArray(_gpu->layout);
    // The null pointer means offset 0 in the index buffer the layout recorded, and the index type
    // must match the GLuint values stored there.
    Gl().DrawElements(GL_TRIANGLES, _gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    Gl().BindVertexArray(0);
}

}  // namespace Platform
