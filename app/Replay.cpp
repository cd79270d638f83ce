/*
 * Settles a run's options against a recording before replay, and builds the header that a new
 * recording starts with. Time step and size are only checked for conflict here, while seed, stage
 * and frame count are written into the options. Both directions trim the version text the same
 * way, so a build compares equal to its own recordings.
 */
#include "app/Replay.h"

#include <fmt/format.h>

#include "game/CommonData.h"
#include "game/SceneManager.h"
#include "platform/core/Log.h"

namespace QuiverApp {
namespace {

// Strips line ends from the back only: "1.2\r\n" becomes "1.2", and a text of nothing but line
// ends becomes empty.
std::string TrimmedLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

bool ApplyRecording(const InputScript& script, Options& options, std::string& error) {
    const std::string& path = options.inputPath;
    // The flags the recording was made with are no contradiction (a headless run's one step and size).
    const std::optional<float> step = script.OnlyFrameTime();
    // The float comparison is exact: --dt 0.02 passes if every recorded step is that same float,
    // but not if steps vary.
    if (options.deltaTimeGiven && script.HasFrameTimes() && !(step && *step == options.deltaTime)) {
        error = fmt::format("--dt: the recording '{}' has its own frame times", path);
        return false;
    }
    const std::optional<ScreenSize> size = script.OnlySize();
    if (options.sizeGiven && script.HasSizes() &&
        !(size && size->width == options.width && size->height == options.height)) {
        error = fmt::format("--size: the recording '{}' has its own screen sizes", path);
        return false;
    }
    if (const std::optional<RecordingHeader>& header = script.Header()) {
        if (header->seed) {
            if (options.seed && *options.seed != *header->seed) {
                error = fmt::format("--seed {}: the recording '{}' was made with seed {}", *options.seed, path,
                                    *header->seed);
                return false;
            }
            options.seed = header->seed;
        }
        // A refusal here comes after the seed may have been stored, so options can be partly
        // filled in when this returns false.
        if (header->stage) {
            if (options.stage && *options.stage != *header->stage) {
                error = fmt::format("--stage {}: the recording '{}' starts at stage {}", *options.stage, path,
                                    *header->stage);
                return false;
            }
            options.stage = header->stage;
        }
        const std::string thisBuild = TrimmedLine(VersionText());
        if (!header->build.empty() && header->build != thisBuild)
            Platform::Log::Warningf("the recording '{}' was made by {}, this is {}: the replay may differ", path,
                                    header->build, thisBuild);
    }
    // Zero frames counts as not given. The limit is applied in 64 bits, before the cast narrows
    // the count.
    if (options.frames == 0 && script.RecordedFrames())
        options.frames = static_cast<int>(std::min<std::uint64_t>(*script.RecordedFrames(), InputScript::MaxFrame));
    return true;
}

RecordingHeader HeaderOfThisRun(const Options& options) {
    RecordingHeader header;
    header.build = TrimmedLine(VersionText());
    header.seed = options.seed;
    // Without a scene manager or its data the stage stays unset, and a replay then neither checks
    // nor sets it.
    if (Project::SceneManager* manager = Project::SceneManager::Instance(); manager && manager->CommonData())
        header.stage = manager->CommonData()->StageId();
    return header;
}

}  // namespace QuiverApp
