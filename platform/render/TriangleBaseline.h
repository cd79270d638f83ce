#pragma once
// The yardstick of the render benchmark: about the least a GL program can do to draw a number
// of triangles (one flat-coloured program, one static buffer, one draw call, depth tested, over
// the whole viewport), so the renderer's frame can be reported as a multiple of it.

#include <memory>
#include <string>

namespace Platform {

class Window;

class TriangleBaseline {
public:
    // Builds a grid of that many triangles in the window's current context; null with error
    // when the program cannot be built.
    static std::unique_ptr<TriangleBaseline> Create(Window& window, int triangles, std::string& error);
    ~TriangleBaseline();
    TriangleBaseline(const TriangleBaseline&) = delete;
    TriangleBaseline& operator=(const TriangleBaseline&) = delete;

    // Clears the frame and draws every triangle.
    void Draw();
    // The number of triangles drawn.
    int Triangles() const { return _triangles; }

private:
    struct Gpu;
    TriangleBaseline(Window& window, int triangles);

    Window& _window;
    int _triangles;
    std::unique_ptr<Gpu> _gpu;
};

}  // namespace Platform
