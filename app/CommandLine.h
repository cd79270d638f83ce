#pragma once
// The game executable's options, read by the shared argument parser
// (platform/device/ArgumentParser.h). A new flag is one line in DescribeOptions.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class ArgumentParser;
}

namespace QuiverApp {

// A frame to capture and the PNG file it goes to (--screenshot FRAME:FILE).
struct ScreenshotRequest {
    std::uint64_t frame = 1;
    std::string path;
};

struct Options {
    bool headless = false;
    int frames = 0;                  // headless: frames to run (0: until the input script ends, at least one)
    float deltaTime = 1.0f / 60.0f;  // headless: the fixed frame time
    bool deltaTimeGiven = false;     // --dt was given
    std::string inputPath;           // headless: JSON-lines input script
    std::string eventsPath;          // the event log, JSON lines
    std::string dataDir;             // the persistent data folder
    std::string assetDir;            // the asset folder
    std::string firstScene;          // the scene to open first; empty: the scene list's first
    std::optional<unsigned> seed;    // seeds the random numbers, so a run repeats exactly
    std::vector<ScreenshotRequest> screenshots;  // frames to capture, in the order given
    bool gl = false;                             // headless: draw every frame offscreen, not only the frames captured
    // The window's size (clamped to the display), or the offscreen canvas's exact size headless.
    int width = 540;
    int height = 960;
    bool sizeGiven = false;    // --size was given (a window then neither reads nor keeps a remembered size)
    std::optional<int> stage;  // start at this stage number (saved like the game saves it)
    bool bot = false;          // the built-in player plays
    std::string botProfile;    // which player: "" (the expert) or "casual"; given as --bot casual
    std::string recordPath;    // write every input event received as an input script
    bool verbose = false;
    bool help = false;     // --help: print UsageText() and stop
    bool version = false;  // --version: print VersionText() and stop
};

// Declares every flag of the game on parser, each filling its field of options.
void DescribeOptions(Platform::ArgumentParser& parser, Options& options);
// Reads the arguments after the program name into options; on a bad argument returns none with
// error filled in (one line naming the flag and what is wrong).
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
// The text printed by --help.
std::string UsageText();
// The line printed by --version: "quiver VERSION (commit ...)".
std::string VersionText();

}  // namespace QuiverApp
