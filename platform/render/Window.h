#pragma once
// The game's window and its OpenGL ES 3.0 context: opens it (on screen, or offscreen for
// screenshots and tests), turns its events into input and app pause events, and shows each frame.
// Only this file's implementation talks to the windowing library.

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace Platform {

class World;
struct RgbaImage;

class Window {
public:
    // Portrait phone proportions by default.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
    // Multisampling asked for by default: four samples a pixel smooth the edges of the meshes.
    static constexpr int DefaultSamples = 4;

    // Opens a resizable window with a current GL ES 3.0 context, placed inside the display's
    // usable area with its title bar (scaled down in proportion when width x height does not fit;
    // see WindowPlacement.h) and centred. On failure (no display, no GL ES 3.0) returns null with
    // error filled in. samples is the multisampling to ask for (0 or 1: none); a driver that
    // refuses it gets a context without.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error,
                                        int samples = DefaultSamples);
    // Opens a hidden drawing surface of exactly width x height pixels with a current GL ES 3.0
    // context, through the window library's offscreen driver (an EGL pbuffer: no display needed).
    // Null with error filled in when no such context can be had. samples as for Open.
    static std::unique_ptr<Window> OpenOffscreen(int width, int height, std::string& error,
                                                 int samples = DefaultSamples);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds pending window events into the world's input and pause queue; false once the player
    // closed the window.
    bool PumpEvents(World& world);
    // True from a pause event (minimised, focus lost, sent to the background) until the matching
    // resume; the same events reach the world as app pause events.
    bool IsPaused() const;
    // Sleeps until a window event arrives (or a short while passes), so a paused game spends no
    // processor time; the next PumpEvents reads what arrived.
    void WaitForEvents();
    // Shows the image as the window's icon; false with error when it cannot be.
    bool SetIcon(const RgbaImage& image, std::string& error);
    // Shows what the renderer drew this frame. On an offscreen surface, waits until the frame is
    // drawn, so the driver never queues more than one frame.
    void Present();
    // Shows a frame cleared to the background colour, for when nothing renders.
    void Present(const Rgba& background);
    // Waits until the GPU has finished every command given so far (benchmarks time frames so).
    void WaitForGpu();
    // The window's size in screen pixels, the pixels touches and clicks arrive in.
    Vec2 Size() const;
    // The drawable size in pixels (larger than the window size on high-DPI screens).
    Vec2 DrawableSize() const;
    // True for a surface made by OpenOffscreen.
    bool IsOffscreen() const;
    // Samples a pixel the context got (0: no multisampling).
    int Samples() const;
    // The context's version and renderer strings, for logs ("OpenGL ES 3.0 Mesa ... (llvmpipe)").
    const std::string& ContextDescription() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    static std::unique_ptr<Window> Create(const std::string& title, int width, int height, bool offscreen, int samples,
                                          std::string& error);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
