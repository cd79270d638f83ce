#pragma once
// Draws the world into the window's GL ES 3.0 context once per frame at FrameStage::Render:
// every camera in ascending depth (the first clears the screen to its background colour, each
// clears depth), drawing the mesh renderers lit by one directional light with shadows on the
// ground, then the line renderers and particles, and last the UI canvases over everything in
// hierarchy order. It adds itself to the world when created and leaves it when destroyed, so it
// must go before the world and before the window whose context it uses.

#include <memory>
#include <string>

#include "platform/core/FrameSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/RgbaImage.h"

namespace Platform {

class Window;
class World;

class Renderer : public FrameSystem {
public:
    // The colour the screen is cleared to when no camera draws.
    static constexpr Rgba DefaultBackground{0.19f, 0.3f, 0.47f, 1};
    // The folder of the data folder where the driver's linked programs are kept between launches.
    static constexpr const char* ProgramFolder = "programs";

    // Starts the set-up work that needs no GL context (baking the glyph atlas of the default
    // font) on a thread of its own; call it before opening the window so the two overlap. Create
    // takes the result, or does the work itself when this was not called.
    static void StartPreparing();
    // Sets up the programs, meshes and glyph atlas in the window's context and joins the world;
    // null with error filled in when the context cannot run them (or the font is missing).
    // Programs come from the ProgramFolder of the data folder when an earlier launch on this
    // driver kept them there, and are kept there when they had to be compiled.
    static std::unique_ptr<Renderer> Create(World& world, Window& window, std::string& error);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the frame (when enabled); the window shows it at its next Present.
    void Step(float deltaTime) override;
    // Draws the frame now, whether enabled or not (a screenshot of a frame the loop skipped).
    void Draw();
    // Whether Step draws: headless runs switch drawing on only for the frames they capture.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // Reads the frame drawn last into image (top row first, alpha 255); false when there is
    // nothing to read.
    bool Capture(RgbaImage& image) const;
    // Captures the last frame into a PNG file; false with error naming the file on failure.
    bool SaveScreenshot(const std::string& path, std::string& error) const;

    // The light and shadows; changes apply from the next frame.
    const Lighting& GetLighting() const { return _lighting; }
    void SetLighting(const Lighting& lighting) { _lighting = lighting; }
    // The colour behind everything when no camera draws.
    const Rgba& Background() const { return _background; }
    void SetBackground(const Rgba& color) { _background = color; }
    // What the last drawn frame contained.
    const RenderStats& LastFrameStats() const { return _stats; }

private:
    struct Passes;
    Renderer(World& world, Window& window);

    World& _world;
    Window& _window;
    std::unique_ptr<Passes> _passes;
    Lighting _lighting;
    Rgba _background = DefaultBackground;
    RenderStats _stats;
    bool _enabled = true;
    bool _drawn = false;
};

}  // namespace Platform
