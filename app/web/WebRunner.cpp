#include "app/web/WebRunner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/AppEvents.h"
#include "app/BotSightReader.h"
#include "app/CatchMarkerReport.h"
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
    bool sideways = false;         // a phone held sideways: the shell asks to turn it upright
    bool ended = false;            // --frames reached: the last frame stays
    std::optional<BotDriver> bot;  // the page's "bot" option: the built-in player plays here too
    CatchMarkerReport markers;     // verbose: the "webMarkers" events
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
    // Held: nothing reaches the canvas under the shell's overlay, and rotating back resizes it,
    // which the first frame after the hold reads.
    if (game.ended || game.hidden || game.sideways) return;
    if (!game.window->PumpEvents(game.world)) return;
    const double now = emscripten_get_now();
    float dt = static_cast<float>((now - game.lastMs) / 1000.0);
    game.lastMs = now;
    if (game.options.fixedDeltaTime) dt = game.options.game.deltaTime;
    if (game.bot) game.bot->Step(game.world);
    game.world.Frame(dt);
    if (game.options.game.verbose) {
        RecordTouches(game.world.GetInput());
        game.markers.Record(game.world);
    }
    game.window->Present();
    const auto frame = game.world.GetClock().FrameCount();
    if (game.options.lastFrame > 0 && frame >= static_cast<std::uint64_t>(game.options.lastFrame)) {
        // The last frame stays on the canvas, as the desktop's --frames ends a headless run.
        game.ended = true;
        emscripten_cancel_main_loop();
        AppEvents::RunEnded(game.world);
    }
}

// The page holds the game while it is hidden and while a phone is held sideways under the
// shell's overlay. A phone's browser may throw a hidden page away without another word, and it
// stops animation frames while hidden: so a hold pauses the game at once, with one frame run
// right here (the store saves on pause), and the end of the last hold resumes it at the next
// animation frame.
void Hold(PageGame& game, bool hidden, bool sideways) {
    if (sideways != game.sideways) AppEvents::WebSideways(sideways);
    const bool wasHeld = game.hidden || game.sideways;
    const bool held = hidden || sideways;
    if (held != wasHeld) {
        game.world.QueueAppPause(held);
        if (held) RunFrame(&game);           // while the flags still let it run
        game.lastMs = emscripten_get_now();  // the held time is no frame time
    }
    game.hidden = hidden;
    game.sideways = sideways;
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* state) {
    auto& game = *static_cast<PageGame*>(state);
    Hold(game, event->hidden != 0, game.sideways);
    return EM_FALSE;
}

// The page's game, for the shell's calls below; null until it started.
PageGame* g_page = nullptr;

// The canvas's size in CSS pixels, as the shell's style sizes it: the whole page, or 9:16 in its middle.
void CanvasSize(int& width, int& height) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    width = w >= 1 ? static_cast<int>(w) : Platform::Window::DefaultWidth;
    height = h >= 1 ? static_cast<int>(h) : Platform::Window::DefaultHeight;
}

}  // namespace

bool StartInPage(const WebOptions& options) {
    // Never freed: the browser calls RunFrame for as long as the page is open.
    auto* game = new PageGame{};
    game->options = options;
    std::string error;
    int width = 0, height = 0;
    CanvasSize(width, height);
    game->window = Platform::Window::Open("Quiver", width, height, error);
    if (!game->window) {
        ShowFailure("no WebGL 2 context can be had in this browser: " + error);
        return false;
    }
    // The game's pixels are the canvas's CSS pixels, as a desktop's are its window's: the first
    // scene lays out for them, and touches (CSS pixels) land where it draws.
    const Platform::Vec2 opened = game->window->Size();
    game->options.game.width = static_cast<int>(opened.x);
    game->options.game.height = static_cast<int>(opened.y);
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
    g_page = game;
    // A phone may already be sideways: the shell knows.
    if (EM_ASM_INT({ return Module["isSideways"] && Module["isSideways"]() ? 1 : 0; })) Hold(*game, false, true);
    // 0: at the browser's animation-frame pace; false: return to the caller at once.
    emscripten_set_main_loop_arg(&RunFrame, game, 0, false);
    return true;
}

}  // namespace QuiverApp

// The shell's call when the page turns (web/shell.html): 1 while a phone is held sideways and the
// overlay asks to turn it upright, 0 when it is upright again (or was never a phone).
extern "C" EMSCRIPTEN_KEEPALIVE void QuiverWebSetSideways(int sideways) {
    if (QuiverApp::g_page) QuiverApp::Hold(*QuiverApp::g_page, QuiverApp::g_page->hidden, sideways != 0);
}
