#include "app/HeadlessRunner.h"

#include <cstdio>
#include <optional>

#include "app/InputScript.h"
#include "app/RunSnapshot.h"
#include "platform/core/EventLog.h"
#include "platform/core/World.h"

namespace QuiverApp {
namespace {
// Frames run after the script's last event, so its consequences (a scene change) play out.
constexpr int FramesAfterScript = 60;
constexpr int FramesWithoutScript = 600;
}  // namespace

int RunHeadless(Platform::World& world, const Options& options) {
    std::optional<InputScript> script;
    if (!options.inputPath.empty()) {
        std::string error;
        script = InputScript::Load(options.inputPath, error);
        if (!script) {
            std::fprintf(stderr, "quiver: %s\n", error.c_str());
            return 2;
        }
    }
    int frames = options.frames;
    if (frames == 0) frames = script ? static_cast<int>(script->LastFrame()) + FramesAfterScript : FramesWithoutScript;

    for (int i = 0; i < frames; ++i) {
        if (script) script->QueueFrame(world.GetClock().FrameCount() + 1, world.GetInput());
        world.Frame(options.deltaTime);
    }
    Platform::EventLog::Record("runEnded", DescribeScenes(world));
    return 0;
}

}  // namespace QuiverApp
