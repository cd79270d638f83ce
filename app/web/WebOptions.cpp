#include "app/web/WebOptions.h"

#include <algorithm>

namespace QuiverApp {

std::optional<WebOptions> ParseWebArguments(const std::vector<std::string>& args, std::string& error) {
    auto parsed = ParseCommandLine(args, error);
    if (!parsed) return std::nullopt;
    WebOptions options;
    options.game = *parsed;
    const auto given = [&](const char* flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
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
