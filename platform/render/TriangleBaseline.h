#pragma once
// The yardstick of the render benchmark: what a hand-written GL program would do to draw the
// frame's own meshes, so the renderer's frame can be reported as a multiple of it. It takes the
// triangles of every mesh in the first camera's view, as the renderer would draw them (the same
// lit meshes, placed by each mesh's model matrix, with its colour), writes them out in world
// space once, and draws them with one program, one static buffer and one draw call, lit per
// vertex as the renderer lights them, depth tested and back faces culled, after clearing colour,
// depth and stencil of the same window (so the same resolution and multisampling). No shadows,
// particles, lines or UI: those are what the renderer's frame adds to its meshes.

#include <memory>
#include <string>

namespace Platform {

class Window;
class World;

class TriangleBaseline {
public:
    // Takes the meshes the world's first camera sees now, in the window's current context; null
    // with error when there is no camera or the program cannot be built.
    static std::unique_ptr<TriangleBaseline> Create(Window& window, World& world, std::string& error);
    ~TriangleBaseline();
    TriangleBaseline(const TriangleBaseline&) = delete;
    TriangleBaseline& operator=(const TriangleBaseline&) = delete;

    // Clears the frame and draws every triangle.
    void Draw();
    // The number of triangles submitted (those facing away are culled, as the renderer's are).
    int Triangles() const { return _triangles; }
    // The number of meshes they came from.
    int Meshes() const { return _meshes; }

private:
    struct Gpu;
    explicit TriangleBaseline(Window& window);

    Window& _window;
    int _triangles = 0;
    int _meshes = 0;
    std::unique_ptr<Gpu> _gpu;
};

}  // namespace Platform
