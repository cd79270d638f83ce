#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/AppEvents.h"
#include "app/BotSightReader.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/RunStatus.h"
#include "app/Screenshots.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace QuiverApp {
namespace {
// Frames run after the script's last event, so its consequences (a scene change) play out.
constexpr int FramesAfterScript = 60;
constexpr int FramesWithoutScript = 600;
}  // namespace

int RunHeadless(Platform::World& world, const Options& options, InputScript* script, InputRecorder* recorder) {
    int frames = options.frames;
    if (frames == 0) frames = script ? static_cast<int>(script->LastFrame()) + FramesAfterScript : FramesWithoutScript;

    // Screenshots draw into an offscreen surface, and only on the frames they capture; --gl
    // draws every frame there, as a window would.
    const Screenshots screenshots(options.screenshots);
    std::unique_ptr<Platform::Window> surface;
    std::unique_ptr<Platform::Renderer> renderer;
    if (screenshots.LastFrame() > 0 || options.gl) {
        std::string error;
        Platform::Renderer::StartPreparing();  // the glyphs bake while the driver starts
        surface = Platform::Window::OpenOffscreen(options.width, options.height, error);
        if (surface) renderer = Platform::Renderer::Create(world, *surface, error);
        if (!renderer) {
            std::fprintf(stderr, "quiver: cannot %s: %s\n", options.gl ? "draw with GL" : "take screenshots",
                         error.c_str());
            return 3;
        }
        renderer->SetEnabled(false);
        frames = std::max<int>(frames, static_cast<int>(screenshots.LastFrame()));
    }

    std::optional<BotDriver> bot;
    if (options.bot) bot.emplace(*BotProfile::Named(options.botProfile, options.seed.value_or(0)));
    bool screenshotsSaved = true;
    for (int i = 0; i < frames; ++i) {
        const std::uint64_t frame = world.GetClock().FrameCount() + 1;
        float deltaTime = options.deltaTime;
        if (script) {
            // A recording's frame times and sizes, as its run had them.
            const FrameConditions conditions = script->ConditionsAt(frame, options.deltaTime);
            deltaTime = conditions.deltaTime;
            if (conditions.size) Platform::Screen::SetSize(conditions.size->width, conditions.size->height);
            script->PausesAt(frame, [&world](bool paused) { world.QueueAppPause(paused); });
            script->QueueFrame(frame, world.GetInput());
        }
        if (bot) bot->Step(world);
        const bool capture = renderer && screenshots.Wants(frame);
        if (renderer) renderer->SetEnabled(capture || options.gl);
        if (recorder) recorder->BeginFrame(deltaTime);
        world.Frame(deltaTime);
        if (capture) screenshotsSaved = screenshots.Take(frame, *renderer) && screenshotsSaved;
        if (options.gl) surface->Present();
    }
    // The run ends when the driver has drawn what it was given, so timing a run times its frames.
    if (options.gl) surface->WaitForGpu();
    AppEvents::RunEnded(world);
    RunOutcome outcome;
    outcome.screenshotsSaved = screenshotsSaved;
    outcome.recordingWhole = !recorder || recorder->Finish();
    outcome.errorsLogged = Platform::Log::ErrorCount();
    return StatusAfterRun(outcome);
}

}  // namespace QuiverApp
