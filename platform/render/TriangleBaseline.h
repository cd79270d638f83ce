#pragma once
// The yardstick of the render benchmark: what a hand-written GL program would do to draw a scene
// of that many triangles, so the renderer's frame can be reported as a multiple of it. Closed,
// lit boxes fill the viewport and are drawn as the renderer draws its meshes (depth tested, back
// faces culled, so about half the triangles are culled as in the game's scenes), with one
// program, one static buffer and one draw call, after clearing colour, depth and stencil of the
// same window (so the same resolution and multisampling).

#include <memory>
#include <string>

namespace Platform {

class Window;

class TriangleBaseline {
public:
    // Builds enough boxes (12 triangles each) for at least that many triangles in the window's
    // current context; null with error when the program cannot be built.
    static std::unique_ptr<TriangleBaseline> Create(Window& window, int triangles, std::string& error);
    ~TriangleBaseline();
    TriangleBaseline(const TriangleBaseline&) = delete;
    TriangleBaseline& operator=(const TriangleBaseline&) = delete;

    // Clears the frame and draws every box.
    void Draw();
    // The number of triangles submitted (half of them face away and are culled).
    int Triangles() const { return _triangles; }

private:
    struct Gpu;
    TriangleBaseline(Window& window, int triangles);

    Window& _window;
    int _triangles;
    std::unique_ptr<Gpu> _gpu;
};

}  // namespace Platform
