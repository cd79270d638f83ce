#include "app/web/WebOptions.h"

#include <algorithm>

namespace QuiverApp {

std::optional<WebOptions> ParseWebArguments(const std::vector<std::string>& args, std::string& error) {
    // --frames and --dt mean here what they mean for a headless run (stop after frame N; every
    // frame lasts S seconds), which the desktop's parser accepts only together with --headless:
    // so they are read apart, with its rules and messages.
    std::vector<std::string> timing{"--headless"};
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool timed = arg == "--frames" || arg == "--dt";
        const bool timedWithValue = arg.rfind("--frames=", 0) == 0 || arg.rfind("--dt=", 0) == 0;
        auto& into = timed || timedWithValue ? timing : rest;
        into.push_back(arg);
        if (timed && i + 1 < args.size()) into.push_back(args[++i]);
    }
    const auto given = [](const std::vector<std::string>& list, const char* flag) {
        return std::find(list.begin(), list.end(), flag) != list.end();
    };
    for (const char* flag : {"--headless", "--input", "--events", "--screenshot"}) {
        if (given(rest, flag)) {
            error = std::string(flag) + " has no meaning in a web page (the event log goes to the browser's console)";
            return std::nullopt;
        }
    }
    const auto timed = ParseCommandLine(timing, error);
    if (!timed) return std::nullopt;
    const auto parsed = ParseCommandLine(rest, error);
    if (!parsed) return std::nullopt;

    WebOptions options;
    options.game = *parsed;
    options.game.deltaTime = timed->deltaTime;
    options.fixedDeltaTime =
        std::any_of(timing.begin(), timing.end(), [](const std::string& arg) { return arg.rfind("--dt", 0) == 0; });
    options.lastFrame = timed->frames;
    if (options.game.dataDir.empty()) options.game.dataDir = WebDataFolder;
    if (options.game.assetDir.empty()) options.game.assetDir = WebAssetFolder;
    return options;
}

}  // namespace QuiverApp
