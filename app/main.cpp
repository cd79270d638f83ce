// The game executable: a window by default, --headless for tests and bots.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/Replay.h"
#include "app/WindowRunner.h"
#include "platform/core/EventLog.h"
#include "platform/core/World.h"
#include "platform/device/ArgumentParser.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto parsed = QuiverApp::ParseCommandLine(args, error);
    if (const auto exit = Platform::ArgumentParser::ExitBeforeRun("quiver", parsed, error, QuiverApp::UsageText,
                                                                  QuiverApp::VersionText))
        return *exit;
    QuiverApp::Options options = *parsed;
    // A recording given to --input brings its seed, stage and frame count.
    std::optional<QuiverApp::InputScript> script;
    if (options.headless && !options.inputPath.empty()) {
        script = QuiverApp::InputScript::Load(options.inputPath, error);
        if (!script || !QuiverApp::ApplyRecording(*script, options, error)) {
            std::fprintf(stderr, "quiver: %s\n", error.c_str());
            return 2;
        }
    }
    // Always seeded, so that a recording can name the seed and its replay repeat the run.
    if (!options.seed) options.seed = std::random_device{}();
    if (!options.eventsPath.empty() && !Platform::EventLog::Open(options.eventsPath)) return 2;
    // A headless run never has a sound card to offer: use OpenAL's silent driver instead of
    // probing the system's (a variable already set by the caller wins).
    if (options.headless) ::setenv("ALSOFT_DRIVERS", "null", 0);
    // OpenAL Soft writes its own complaints (no sound server, say) to standard error; they are
    // the game's output only when --verbose asks (2: its errors and warnings). A caller's own
    // ALSOFT_LOGLEVEL wins.
    ::setenv("ALSOFT_LOGLEVEL", options.verbose ? "2" : "0", 0);

    if (!options.headless && !QuiverApp::WindowCanOpen()) return 2;

    int status = 0;
    {
        Platform::World world;
        QuiverApp::InputRecorder recorder;
        if (!options.recordPath.empty() && !recorder.Start(world, options.recordPath, error)) {
            std::fprintf(stderr, "quiver: %s\n", error.c_str());
            status = 2;
        } else if (!QuiverApp::SetUpGame(world, options, error)) {
            std::fprintf(stderr, "quiver: %s\n", error.c_str());
            status = 2;
        } else {
            QuiverApp::InputRecorder* recording = options.recordPath.empty() ? nullptr : &recorder;
            if (recording) recording->WriteHeader(QuiverApp::HeaderOfThisRun(options));
            status = options.headless ? QuiverApp::RunHeadless(world, options, script ? &*script : nullptr, recording)
                                      : QuiverApp::RunInWindow(world, options, recording);
        }
    }
    Platform::EventLog::Close();
    return status;
}
