#include "app/WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/BotSightReader.h"
#include "app/Screenshots.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace QuiverApp {
namespace {

// Where no display server is reachable the windowing library falls back to an invisible
// offscreen driver, and a game "in a window" would run unseen forever. So on Linux a window needs
// a display server, or a video driver the user chose by name (SDL_VIDEODRIVER=kmsdrm, say).
bool FindDisplay(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return true;
    why = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
#else
    (void)why;
    return true;
#endif
}

void SayNoWindow(const std::string& why) {
    std::fprintf(stderr,
                 "quiver: no window can be opened here: %s.\n"
                 "To play or test without a window, run headless, e.g.\n"
                 "  quiver --headless --frames 600 --events events.jsonl\n"
                 "(see --help and docs/headless.md).\n",
                 why.c_str());
}

}  // namespace

bool WindowCanOpen() {
    std::string why;
    if (FindDisplay(why)) return true;
    SayNoWindow(why);
    return false;
}

int RunInWindow(Platform::World& world, const Options& options) {
    std::string error;
    // The display was looked for before the game was set up (WindowCanOpen); opening can still
    // fail, for want of a GL ES 3.0 context say.
    std::unique_ptr<Platform::Window> window =
        Platform::Window::Open("Quiver", Platform::Window::DefaultWidth, Platform::Window::DefaultHeight, error);
    if (!window) {
        SayNoWindow(error);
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
    std::optional<BotDriver> bot;
    if (options.bot) bot.emplace();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (window->PumpEvents(world)) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (bot) bot->Step(world);
        world.Frame(dt);
        const std::uint64_t frame = world.GetClock().FrameCount();
        if (screenshots.Wants(frame)) screenshotsSaved = screenshots.Take(frame, *renderer) && screenshotsSaved;
        window->Present();
    }
    return screenshotsSaved ? 0 : 3;
}

}  // namespace QuiverApp
