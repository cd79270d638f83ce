#pragma once
// The game's window: opens it, turns its events into input and app pause events, and shows
// each frame. Only this file's implementation talks to the windowing library.

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace Platform {

class World;

class Window {
public:
    // Portrait phone proportions by default.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    // Opens a resizable window; on failure (no display) returns null with error filled in.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds pending window events into the world's input and pause queue; false once the player
    // closed the window.
    bool PumpEvents(World& world);
    // Shows the frame, cleared to the background colour until the renderer draws into it.
    void Present(const Rgba& background);
    // The drawable size in pixels (larger than the window size on high-DPI screens).
    Vec2 DrawableSize() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
