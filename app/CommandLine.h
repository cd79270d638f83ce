#pragma once
// The game executable's options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    std::string inputPath;           // headless: JSON-lines input script
    std::string eventsPath;          // the event log, JSON lines
    std::string dataDir;             // the persistent data folder
    std::string assetDir;            // the asset folder
    std::string firstScene;          // the scene to open first; empty: the scene list's first
    std::optional<unsigned> seed;    // seeds the random numbers, so a run repeats exactly
    std::vector<ScreenshotRequest> screenshots;  // frames to capture, in the order given
    std::optional<int> stage;                    // start at this stage number (saved like the game saves it)
    bool bot = false;                            // the built-in player plays
    std::string recordPath;                      // write every input event received as an input script
    bool verbose = false;
    bool help = false;
};

// Reads argv into options; on a bad argument returns none with error filled in.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
// The usage text printed by --help and after a bad argument.
const char* UsageText();

}  // namespace QuiverApp
