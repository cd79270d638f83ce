#include "app/WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/BotSightReader.h"
#include "app/FramePacer.h"
#include "app/InputRecorder.h"
#include "app/RunStatus.h"
#include "app/Screenshots.h"
#include "app/WindowSize.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/resources/AssetRoot.h"
#include "platform/resources/PngFile.h"

namespace QuiverApp {
namespace {

// The icon the window shows in task bars and switchers; a missing one costs a warning, not the game.
void ShowIcon(Platform::Window& window) {
    const std::string path = Platform::AssetRoot::Path() + "/icons/quiver.png";
    std::string error;
    const auto icon = Platform::PngFile::Read(path, error);
    if (!icon || !window.SetIcon(*icon, error)) Platform::Log::Warning("no window icon: " + error);
}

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

int RunInWindow(Platform::World& world, const Options& options, InputRecorder* recorder) {
    std::string error;
    // The display was looked for before the game was set up (WindowCanOpen); opening can still
    // fail, for want of a GL ES 3.0 context say.
    const WindowSize size = OpeningWindowSize(options);
    Platform::Renderer::StartPreparing();  // the glyphs bake while the window and the driver start
    std::unique_ptr<Platform::Window> window = Platform::Window::Open("Quiver", size.width, size.height, error);
    if (!window) {
        SayNoWindow(error);
        return 2;
    }
    ShowIcon(*window);
    auto renderer = Platform::Renderer::Create(world, *window, error);
    if (!renderer) {
        std::fprintf(stderr, "quiver: the renderer cannot start in this window's %s context: %s\n",
                     window->ContextDescription().c_str(), error.c_str());
        return 2;
    }
    const Screenshots screenshots(options.screenshots);
    bool screenshotsSaved = true;
    std::optional<BotDriver> bot;
    if (options.bot) bot.emplace(*BotProfile::Named(options.botProfile, options.seed.value_or(0)));
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    FramePacer pacer;
    bool paused = window->IsPaused();
    while (window->PumpEvents(world)) {
        // The window's pauses and resumes reach the game as events of their own: recorded, a
        // replay delivers them at the same frame.
        if (recorder && window->IsPaused() != paused) {
            paused = !paused;
            recorder->NoteAppPause(paused);
        }
        const FramePacer::Turn turn =
            pacer.Next(std::chrono::duration<double>(Clock::now() - start).count(), window->IsPaused());
        if (!turn.runFrame) {
            window->WaitForEvents();
            continue;
        }
        renderer->SetEnabled(turn.draw);
        if (bot) bot->Step(world);
        if (recorder) recorder->BeginFrame(turn.deltaTime);
        world.Frame(turn.deltaTime);
        if (!turn.draw) continue;
        const std::uint64_t frame = world.GetClock().FrameCount();
        if (screenshots.Wants(frame)) screenshotsSaved = screenshots.Take(frame, *renderer) && screenshotsSaved;
        window->Present();
    }
    const Platform::Vec2 left = window->Size();
    RememberWindowSize(options, {static_cast<int>(left.x), static_cast<int>(left.y)});
    RunOutcome outcome;
    outcome.screenshotsSaved = screenshotsSaved;
    outcome.recordingWhole = !recorder || recorder->Finish();
    return StatusAfterRun(outcome);
}

}  // namespace QuiverApp
