/*
 * Turns the program's arguments into Options in two stages. DescribeOptions ties each flag to its
 * field, directly or through a small reader that checks the value's own range; ParseCommandLine
 * runs the parser and then applies the rules that span several flags. Failure at either stage ends
 * in no options and an error text. The parser's readers refer to the Options they fill, so that
 * object has to outlive the parser.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "app/WindowSize.h"
#include "platform/device/ArgumentParser.h"

namespace QuiverApp {
namespace {

// The whole text as a number, nothing before or after it; the process locale plays no part.
template <class Number>
bool ReadNumber(std::string_view text, Number& out) {
    if constexpr (std::is_floating_point_v<Number>) {
        // The web tool chain's libc++ has from_chars for integers only; the C library reads the
        // whole text or the option is refused.
        const std::string copy(text);
        char* end = nullptr;
        // strtod sets errno on overflow but never clears it, so a stale ERANGE would refuse a good
        // number.
        errno = 0;
        const double value = std::strtod(copy.c_str(), &end);
        // Plain decimal only, as from_chars reads it: no spaces, hexadecimal, "inf" or "nan".
        const bool plain = copy.find_first_not_of("0123456789+-.eE") == std::string::npos;
        // The end test refuses trailing text such as "1.5e", and ERANGE refuses "1e999", which
        // would otherwise come back as infinity. A leading plus is refused because from_chars does
        // not take one either.
        if (copy.empty() || !plain || copy.front() == '+' || end != copy.c_str() + copy.size() || errno == ERANGE)
            return false;
        out = static_cast<Number>(value);
        return true;
    } else {
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, out);
        // "12x" stops before the end and a number too large for the type sets ec, so both are
        // refused. For an unsigned type "-1" is refused too.
        return !text.empty() && ec == std::errc() && ptr == end;
    }
}

// "540x960" into width and height.
bool ReadSize(const std::string& text, Options& options, std::string& why) {
    // The options are touched only after the whole text has been accepted, so a bad size leaves
    // the defaults in place.
    const std::optional<WindowSize> size = ParseWindowSize(text);
    if (!size) {
        why = "needs WIDTHxHEIGHT in pixels, each from " + std::to_string(MinWindowSide) + " to " +
              std::to_string(MaxWindowSide) + " (e.g. 540x960)";
        return false;
    }
    options.width = size->width;
    options.height = size->height;
    options.sizeGiven = true;
    return true;
}

// "30:shot.png" into a screenshot request; only the first colon separates.
bool ReadScreenshot(const std::string& text, Options& options, std::string& why) {
    const std::size_t colon = text.find(':');
    std::uint64_t frame = 0;
    // The missing colon is tested first, because the later tests rely on its position. ":a.png",
    // "0:a.png" and "30:" are all refused: no number, a frame below 1 and no file name.
    if (colon == std::string::npos || !ReadNumber(std::string_view(text).substr(0, colon), frame) || frame < 1 ||
        colon + 1 == text.size()) {
        why = "needs FRAME:FILE with a frame of at least 1";
        return false;
    }
    options.screenshots.push_back({frame, text.substr(colon + 1)});
    return true;
}

// What the window mode has no use for, and why: it runs at the display's pace with live input.
struct HeadlessOnly {
    // Has to match the spelling in DescribeOptions, since ParseCommandLine asks the parser about
    // the flag by this text.
    const char* flag;
    const char* reason;
};
constexpr HeadlessOnly HeadlessOnlyFlags[] = {
    {"--frames", "a window runs until it is closed"},
    {"--dt", "a window runs at the display's pace"},
    {"--input", "in a window the mouse and touches play"},
    {"--gl", "a window always draws with GL"},
};

// The returned parser still refers to options, so the caller has to keep that object alive while
// using it.
Platform::ArgumentParser GameParser(Options& options) {
    Platform::ArgumentParser parser("quiver", "A 3D action game for touch-screen phones, here on the desktop.");
    DescribeOptions(parser, options);
    return parser;
}

}  // namespace

void DescribeOptions(Platform::ArgumentParser& parser, Options& options) {
    parser.Switch("--headless", "run with no window, no GL and no sound card", options.headless)
        .WholeNumber("--frames", "N", "headless: run N frames (default: until the input script ends)", options.frames,
                     1, std::numeric_limits<int>::max())
        .Value("--dt", "S", "headless: every frame lasts S seconds (default 1/60)",
               [&options](const std::string& text, std::string& why) {
                   float seconds = 0;
                   // The range is tested after narrowing to float, so "1e-60" becomes 0 and is
                   // refused instead of giving frames of no length.
                   if (ReadNumber(std::string_view(text), seconds) && seconds > 0 && seconds <= 1) {
                       options.deltaTime = seconds;
                       return true;
                   }
                   why = "needs seconds above 0 and at most 1";
                   return false;
               })
        .Text("--input", "FILE", "headless: scripted touches and clicks, JSON lines (docs/headless.md)",
              options.inputPath)
        .Text("--events", "FILE", "write the event log, JSON lines", options.eventsPath)
        .Text("--data-dir", "DIR", "keep saves and preferences in DIR (or set QUIVER_DATA_DIR)", options.dataDir)
        .Text("--assets", "DIR", "read the game's assets from DIR (or set QUIVER_ASSETS)", options.assetDir)
        .Value("--seed", "N", "seed the random numbers, so a run repeats exactly",
               [&options](const std::string& text, std::string& why) {
                   unsigned seed = 0;
                   if (ReadNumber(std::string_view(text), seed)) {
                       options.seed = seed;
                       return true;
                   }
                   why = "needs a whole number of at least 0";
                   return false;
               })
        .Value("--size", "WxH",
               "window size (default: the last one, else 540x960; fitted to the display) or headless canvas size "
               "(default 540x960)",
               [&options](const std::string& text, std::string& why) { return ReadSize(text, options, why); })
        .Switch("--gl", "headless: draw every frame offscreen with GL, as a window does (screenshots need no flag)",
                options.gl)
        .Value(
            "--screenshot", "F:FILE", "save frame F as a PNG file (repeatable; offscreen when headless)",
            [&options](const std::string& text, std::string& why) { return ReadScreenshot(text, options, why); }, true)
        .Text("--scene", "NAME", "open this scene of the scene list first (a preview scene, say)", options.firstScene)
        .Value("--stage", "N", "start at stage N (1 or more; saved as the player's stage)",
               [&options](const std::string& text, std::string& why) {
                   int stage = 0;
                   // The number is read as signed, so "-3" parses and is then turned down by the
                   // range test, with the same message as "abc".
                   if (ReadNumber(std::string_view(text), stage) && stage >= 1) {
                       options.stage = stage;
                       return true;
                   }
                   why = "needs a whole number of at least 1";
                   return false;
               })
        .Switch("--bot", "let the built-in player play (window or headless); --bot casual: a slower player",
                options.bot)
        .Text("--record", "FILE", "write every input event received as an input script", options.recordPath)
        .Switch("--verbose",
                "log start-up (folders, window, sound device), scene changes and the sound library's warnings",
                options.verbose)
        .Note("With no options the game plays in a window. Headless runs: docs/headless.md.");
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    Platform::ArgumentParser parser = GameParser(options);
    // "--bot casual": the player's name rides on the switch; taken off before the parser sees it.
    std::vector<std::string> rest = args;
    // Only the name is removed: "--bot casual --seed 7" becomes "--bot --seed 7", and the switch
    // still turns the bot on. Any other word after --bot is left for the parser to judge. Writing
    // i + 1 on the left keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < rest.size(); ++i)
        if (rest[i] == "--bot" && (rest[i + 1] == "casual" || rest[i + 1] == "expert")) {
            options.botProfile = rest[i + 1];
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    if (!parser.ParseOptions(rest, error, options.help, options.version)) return std::nullopt;
    // Help and version return before the rules below, so they work even next to flags that
    // conflict.
    if (options.help || options.version) return options;
    // Asked of the parser because the value cannot tell: --dt may name the same time as the
    // default.
    options.deltaTimeGiven = parser.Given("--dt");
    // The error names the first match in the table's order, not in the order typed. Being first,
    // this rule also answers a windowed run that has both --bot and --input.
    if (!options.headless)
        for (const HeadlessOnly& only : HeadlessOnlyFlags)
            if (parser.Given(only.flag)) {
                error = std::string(only.flag) + " only works with --headless: " + only.reason;
                return std::nullopt;
            }
    if (options.bot && !options.inputPath.empty()) {
        error = "--bot and --input both drive the finger: give one of them";
        return std::nullopt;
    }
    // With 0 frames the length of the run is not known here, so nothing is compared. With --frames
    // 100 a screenshot of frame 100 is accepted and one of frame 101 is refused.
    if (options.frames)
        for (const ScreenshotRequest& shot : options.screenshots)
            if (shot.frame > static_cast<std::uint64_t>(options.frames)) {
                error = "--screenshot frame " + std::to_string(shot.frame) + " comes after the last frame " +
                        std::to_string(options.frames);
                return std::nullopt;
            }
    return options;
}

std::string UsageText() {
    // Nothing is parsed into these options; they only give the flags fields to refer to while the
    // help text is built.
    Options options;
    return GameParser(options).HelpText();
}

// The version line depends on no flag, so a bare parser with an empty description is enough.
std::string VersionText() { return Platform::ArgumentParser("quiver", "").VersionText(); }

}  // namespace QuiverApp
