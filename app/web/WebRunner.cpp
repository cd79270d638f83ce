#include "app/web/WebRunner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/AppEvents.h"
#include "app/BotSightReader.h"
#include "app/GameSetup.h"
#include "app/RunSnapshot.h"
#include "platform/core/EventLog.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace QuiverApp {
namespace {

// Everything a frame needs; lives for the rest of the page (the browser owns the loop).
struct PageGame {
    WebOptions options;
    Platform::World world;
    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<Platform::Renderer> renderer;
    double lastMs = 0;
    bool hidden = false;
    bool ended = false;            // --frames reached: the last frame stays
    std::optional<BotDriver> bot;  // the page's "bot" option: the built-in player plays here too
};

void ShowFailure(const std::string& message) {
    std::fprintf(stderr, "quiver: %s\n", message.c_str());
    EM_ASM(
        {
            if (Module["showFailure"]) Module["showFailure"](UTF8ToString($0));
        },
        message.c_str());
}

// With --verbose, the touches the game saw this frame go to the log as "webTouch" events, so a
// browser test can check where its touches landed (the game's bottom-left pixels).
void RecordTouches(Platform::Input& input) {
    static constexpr const char* PhaseNames[] = {"began", "moved", "stationary", "ended", "cancelled"};
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Platform::Touch& touch = input.GetTouch(i);
        if (touch.phase == Platform::TouchPhase::Stationary) continue;
        AppEvents::WebTouch(touch.fingerId, PhaseNames[static_cast<int>(touch.phase)], touch.position);
    }
}

void RunFrame(void* state) {
    auto& game = *static_cast<PageGame*>(state);
    if (game.ended || !game.window->PumpEvents(game.world)) return;
    const double now = emscripten_get_now();
    float dt = static_cast<float>((now - game.lastMs) / 1000.0);
    game.lastMs = now;
    if (game.options.fixedDeltaTime) dt = game.options.game.deltaTime;
    if (game.bot) game.bot->Step(game.world);
    game.world.Frame(dt);
    if (game.options.game.verbose) RecordTouches(game.world.GetInput());
    game.window->Present();
    const auto frame = game.world.GetClock().FrameCount();
    if (game.options.lastFrame > 0 && frame >= static_cast<std::uint64_t>(game.options.lastFrame)) {
        // The last frame stays on the canvas, as the desktop's --frames ends a headless run.
        game.ended = true;
        emscripten_cancel_main_loop();
        AppEvents::RunEnded(game.world);
    }
}

// A phone's browser may throw a hidden page away without another word, and it stops animation
// frames while hidden: so hiding the page pauses the game at once, with one frame run right here
// (the store saves on pause), and showing it again resumes at the next animation frame.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* state) {
    auto& game = *static_cast<PageGame*>(state);
    const bool hidden = event->hidden != 0;
    if (hidden == game.hidden) return EM_FALSE;
    game.hidden = hidden;
    game.world.QueueAppPause(hidden);
    if (hidden) RunFrame(&game);
    game.lastMs = emscripten_get_now();  // the hidden time is no frame time
    return EM_FALSE;
}

// The canvas's size in CSS pixels: the shell's style sizes it to the whole page.
void CanvasSize(int& width, int& height) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    width = w >= 1 ? static_cast<int>(w) : Platform::Window::DefaultWidth;
    height = h >= 1 ? static_cast<int>(h) : Platform::Window::DefaultHeight;
}

}  // namespace

bool StartInPage(const WebOptions& options) {
    // Never freed: the browser calls RunFrame for as long as the page is open.
    auto* game = new PageGame{options, {}, {}, {}, 0};
    std::string error;
    int width = 0, height = 0;
    CanvasSize(width, height);
    game->window = Platform::Window::Open("Quiver", width, height, error);
    if (!game->window) {
        ShowFailure("no WebGL 2 context can be had in this browser: " + error);
        return false;
    }
    if (!SetUpGame(game->world, game->options.game, error)) {
        ShowFailure(error);
        return false;
    }
    game->renderer = Platform::Renderer::Create(game->world, *game->window, error);
    if (!game->renderer) {
        ShowFailure("the renderer cannot start in " + game->window->ContextDescription() + ": " + error);
        return false;
    }
    if (game->options.game.bot) game->bot.emplace();
    AppEvents::WebStarted(game->window->ContextDescription(), width, height, game->window->DrawableSize());
    game->lastMs = emscripten_get_now();
    emscripten_set_visibilitychange_callback(game, EM_FALSE, &OnVisibilityChange);
    // 0: at the browser's animation-frame pace; false: return to the caller at once.
    emscripten_set_main_loop_arg(&RunFrame, game, 0, false);
    return true;
}

}  // namespace QuiverApp
