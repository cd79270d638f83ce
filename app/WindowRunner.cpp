#include "app/WindowRunner.h"

#include <chrono>
#include <cstdio>

#include "app/Screenshots.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace QuiverApp {

int RunInWindow(Platform::World& world, const Options& options) {
    std::string error;
    auto window = Platform::Window::Open("Quiver", Platform::Window::DefaultWidth, Platform::Window::DefaultHeight, error);
    if (!window) {
        std::fprintf(stderr,
                     "quiver: no window with OpenGL ES 3.0 can be opened here (%s).\n"
                     "To play or test without a window, run headless, e.g.\n"
                     "  quiver --headless --frames 600 --events events.jsonl\n"
                     "(see --help and docs/headless.md).\n",
                     error.c_str());
        return 2;
    }
    auto renderer = Platform::Renderer::Create(world, *window, error);
    if (!renderer) {
        std::fprintf(stderr, "quiver: the renderer cannot start in this window's %s context: %s\n",
                     window->ContextDescription().c_str(), error.c_str());
        return 2;
    }
    const Screenshots screenshots(options.screenshots);
    bool screenshotsSaved = true;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (window->PumpEvents(world)) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.Frame(dt);
        const std::uint64_t frame = world.GetClock().FrameCount();
        if (screenshots.Wants(frame)) screenshotsSaved = screenshots.Take(frame, *renderer) && screenshotsSaved;
        window->Present();
    }
    return screenshotsSaved ? 0 : 3;
}

}  // namespace QuiverApp
