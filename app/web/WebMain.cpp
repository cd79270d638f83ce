// The game as a web page: reads the page's options, mirrors the event log to the console, brings
// the saves back from the browser's storage, then starts the frames (app/web/WebRunner.h).

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/web/WebOptions.h"
#include "app/web/WebRunner.h"
#include "platform/core/EventLog.h"
#include "platform/device/web/WebStorage.h"

namespace {

// Every event-log line goes to the console after this prefix, so a test (or a developer with the
// browser's console open) can follow the game; the page's shell hears each line too (it holds
// the screen awake during a match).
constexpr const char* ConsolePrefix = "quiver-event ";

void MirrorToConsole(const std::string& line) {
    EM_ASM(
        {
            var line = UTF8ToString($1);
            console.log(UTF8ToString($0) + line);
            if (Module["onGameEvent"]) Module["onGameEvent"](line);
        },
        ConsolePrefix, line.c_str());
}

QuiverApp::WebOptions g_options;

void StartGame() { QuiverApp::StartInPage(g_options); }

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = QuiverApp::ParseWebArguments(args, error);
    if (!options) {
        std::fprintf(stderr, "quiver: %s\n", error.c_str());
        EM_ASM(
            {
                if (Module["showBadOption"]) Module["showBadOption"](UTF8ToString($0));
            },
            error.c_str());
        return 2;
    }
    g_options = *options;
    Platform::EventLog::SetMirror(&MirrorToConsole);
    // The game reads its saves while the first scene opens: start only once they are back.
    Platform::WebStorage::Mount(g_options.game.dataDir.c_str(), &StartGame);
    return 0;
}
