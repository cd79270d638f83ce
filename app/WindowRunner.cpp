#include "app/WindowRunner.h"

#include <chrono>
#include <cstdio>

#include "platform/core/World.h"
#include "platform/render/Window.h"

namespace QuiverApp {

int RunInWindow(Platform::World& world, const Options& /*options*/) {
    std::string error;
    auto window = Platform::Window::Open("Quiver", Platform::Window::DefaultWidth, Platform::Window::DefaultHeight, error);
    if (!window) {
        std::fprintf(stderr,
                     "quiver: no display to open a window on (%s).\n"
                     "To play or test without a window, run headless, e.g.\n"
                     "  quiver --headless --frames 600 --events events.jsonl\n"
                     "(see --help and docs/headless.md).\n",
                     error.c_str());
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const Platform::Rgba background{0.53f, 0.72f, 0.86f, 1.0f};
    while (window->PumpEvents(world)) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.Frame(dt);
        window->Present(background);
    }
    return 0;
}

}  // namespace QuiverApp
