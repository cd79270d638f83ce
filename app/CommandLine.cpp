#include "app/CommandLine.h"

#include <cstdlib>
#include <optional>

#include "platform/core/IntegerText.h"

namespace QuiverApp {
namespace {

bool ParseInt(const std::string& text, int& out) {
    const std::optional<int> value = Platform::ParseInteger(text);
    if (value) out = *value;
    return value.has_value();
}

bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

}  // namespace

const char* UsageText() {
    return "usage: quiver [options]\n"
           "  (no options)          play in a window\n"
           "  --headless            run with no window, no GL and no sound card\n"
           "  --frames N            headless: run N frames (default: until the input script ends)\n"
           "  --dt S                headless: every frame lasts S seconds (default 1/60)\n"
           "  --input FILE          headless: scripted touches and clicks, JSON lines (docs/headless.md)\n"
           "  --events FILE         write the event log, JSON lines\n"
           "  --data-dir DIR        keep saves and preferences in DIR (or set QUIVER_DATA_DIR)\n"
           "  --assets DIR          read the game's assets from DIR (or set QUIVER_ASSETS)\n"
           "  --seed N              seed the random numbers\n"
           "  --screenshot F:FILE   save frame F as a PNG file (repeatable; offscreen when headless)\n"
           "  --verbose             log start-up and scene changes\n"
           "  --help                show this text\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--frames") {
            if (!value(text)) return std::nullopt;
            if (!ParseInt(text, options.frames) || options.frames < 1) {
                error = "--frames needs a whole number of at least 1, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--dt") {
            if (!value(text)) return std::nullopt;
            if (!ParseFloat(text, options.deltaTime) || !(options.deltaTime > 0) || options.deltaTime > 1) {
                error = "--dt needs seconds above 0 and at most 1, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            int seed = 0;
            if (!ParseInt(text, seed) || seed < 0) {
                error = "--seed needs a whole number of at least 0, not '" + text + "'";
                return std::nullopt;
            }
            options.seed = static_cast<unsigned>(seed);
        } else if (arg == "--screenshot") {
            if (!value(text)) return std::nullopt;
            const auto colon = text.find(':');
            int frame = 0;
            if (colon == std::string::npos || !ParseInt(text.substr(0, colon), frame) || frame < 1 ||
                colon + 1 == text.size()) {
                error = "--screenshot needs FRAME:FILE with a frame of at least 1, not '" + text + "'";
                return std::nullopt;
            }
            options.screenshots.push_back({static_cast<std::uint64_t>(frame), text.substr(colon + 1)});
        } else if (arg == "--input") {
            if (!value(options.inputPath)) return std::nullopt;
        } else if (arg == "--events") {
            if (!value(options.eventsPath)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(options.assetDir)) return std::nullopt;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (!options.headless && (options.frames || !options.inputPath.empty())) {
        error = "--frames and --input only work with --headless";
        return std::nullopt;
    }
    if (options.frames)
        for (const ScreenshotRequest& shot : options.screenshots)
            if (shot.frame > static_cast<std::uint64_t>(options.frames)) {
                error = "--screenshot frame " + std::to_string(shot.frame) + " comes after the last frame " +
                        std::to_string(options.frames);
                return std::nullopt;
            }
    return options;
}

}  // namespace QuiverApp
