#include "app/web/WebOptions.h"

#include <algorithm>
#include <charconv>

namespace QuiverApp {

std::optional<WebOptions> ParseWebArguments(const std::vector<std::string>& args, std::string& error) {
    // --frames means "stop after" here; the desktop's parser takes it for headless runs only.
    std::vector<std::string> rest;
    WebOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--frames") {
            rest.push_back(args[i]);
            continue;
        }
        const std::string text = i + 1 < args.size() ? args[++i] : "";
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), options.lastFrame);
        if (failure != std::errc() || end != text.data() + text.size() || options.lastFrame < 1) {
            error = "--frames needs a whole number of at least 1, not '" + text + "'";
            return std::nullopt;
        }
    }
    auto parsed = ParseCommandLine(rest, error);
    if (!parsed) return std::nullopt;
    options.game = *parsed;
    const auto given = [&](const char* flag) { return std::find(rest.begin(), rest.end(), flag) != rest.end(); };
    for (const char* flag : {"--headless", "--input", "--events", "--screenshot"}) {
        if (given(flag)) {
            error = std::string(flag) + " has no meaning in a web page (the event log goes to the browser's console)";
            return std::nullopt;
        }
    }
    options.fixedDeltaTime = given("--dt");
    if (options.game.dataDir.empty()) options.game.dataDir = WebDataFolder;
    if (options.game.assetDir.empty()) options.game.assetDir = WebAssetFolder;
    return options;
}

}  // namespace QuiverApp
