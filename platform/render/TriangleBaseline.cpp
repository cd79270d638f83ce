#include "platform/render/TriangleBaseline.h"

#include <cmath>
#include <vector>

#include "platform/render/Window.h"
#include "platform/render/gl/GlFunctions.h"
#include "platform/render/gl/ShaderProgram.h"

namespace Platform {
namespace {

constexpr const char* BaselineVertex = R"(#version 300 es
in vec3 aPosition;
void main() {
    gl_Position = vec4(aPosition, 1.0);
}
)";

constexpr const char* BaselineFragment = R"(#version 300 es
precision mediump float;
out vec4 outColor;
void main() {
    outColor = vec4(0.8, 0.5, 0.3, 1.0);
}
)";

}  // namespace

struct TriangleBaseline::Gpu {
    ShaderProgram program;
    GLuint layout = 0;
    GLuint buffer = 0;
    ~Gpu() {
        if (layout) Gl().DeleteVertexArrays(1, &layout);
        if (buffer) Gl().DeleteBuffers(1, &buffer);
    }
};

TriangleBaseline::TriangleBaseline(Window& window, int triangles)
    : _window(window), _triangles(triangles), _gpu(std::make_unique<Gpu>()) {}

TriangleBaseline::~TriangleBaseline() = default;

std::unique_ptr<TriangleBaseline> TriangleBaseline::Create(Window& window, int triangles, std::string& error) {
    std::unique_ptr<TriangleBaseline> baseline(new TriangleBaseline(window, triangles < 2 ? 2 : triangles));
    Gpu& gpu = *baseline->_gpu;
    if (!gpu.program.Build("baseline", BaselineVertex, BaselineFragment, {"aPosition"}, error)) return nullptr;
    // A grid of quads (two triangles each) over the viewport, at several depths.
    const int quads = (baseline->_triangles + 1) / 2;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(quads))));
    const int rows = (quads + columns - 1) / columns;
    std::vector<float> vertices;
    vertices.reserve(static_cast<std::size_t>(quads) * 18);
    for (int q = 0; q < quads; ++q) {
        const float x0 = -1.0f + 2.0f * static_cast<float>(q % columns) / static_cast<float>(columns);
        const float y0 = -1.0f + 2.0f * static_cast<float>(q / columns) / static_cast<float>(rows);
        const float x1 = x0 + 2.0f / static_cast<float>(columns);
        const float y1 = y0 + 2.0f / static_cast<float>(rows);
        const float z = static_cast<float>(q % 7) / 7.0f - 0.5f;
        vertices.insert(vertices.end(), {x0, y0, z, x1, y1, z, x1, y0, z, x0, y0, z, x0, y1, z, x1, y1, z});
    }
    Gl().GenVertexArrays(1, &gpu.layout);
    Gl().BindVertexArray(gpu.layout);
    Gl().GenBuffers(1, &gpu.buffer);
    Gl().BindBuffer(GL_ARRAY_BUFFER, gpu.buffer);
    Gl().BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                    GL_STATIC_DRAW);
    Gl().EnableVertexAttribArray(0);
    Gl().VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    Gl().BindVertexArray(0);
    baseline->_triangles = quads * 2;
    return baseline;
}

void TriangleBaseline::Draw() {
    const Vec2 size = _window.DrawableSize();
    Gl().Viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    Gl().ClearColor(0.2f, 0.3f, 0.45f, 1.0f);
    Gl().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Gl().Enable(GL_DEPTH_TEST);
    Gl().Disable(GL_CULL_FACE);
    Gl().Disable(GL_BLEND);
    _gpu->program.Use();
    Gl().BindVertexArray(_gpu->layout);
    Gl().DrawArrays(GL_TRIANGLES, 0, _triangles * 3);
    Gl().BindVertexArray(0);
}

}  // namespace Platform
