// The stage checker: loads stage templates through the game's own loaders and reports every
// rule a stage breaks, one line each. Exit status 0 when every stage passes, 1 when one fails,
// 2 for a bad argument.
//
//   stage-check                 every stage, 1 to 8
//   stage-check 3 5             stages 3 and 5
//   stage-check --assets DIR    another asset folder

#include <iostream>
#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "game/ingame/IngameRule.h"
#include "game/ingame/StageDataLoader.h"
#include "platform/core/IntegerText.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/ArgumentParser.h"
#include "platform/resources/AssetRoot.h"
#include "platform/resources/Resources.h"
#include "tools/stage-check/StageChecker.h"

// The order of the steps matters: the asset folder is set before the table is read, and the
// components are registered and a scene exists before the first Check. Problems go to standard
// output, loader messages to standard error.
int main(int argc, char** argv) {
    std::vector<int> stages;
    std::string assets;
    Platform::ArgumentParser parser(
        "stage-check",
        "Checks the stage templates Ingame/StageMesh/StageMesh_NNN through the game's own loaders and reports\n"
        "every rule a stage breaks, one line each. Exit status 0 when every stage passes, 1 when one fails.");
    parser.Path("--assets", "DIR", "read the game's assets from DIR (or set QUIVER_ASSETS)", assets)
        .Positionals("STAGE", "a stage number to check (default: every stage, 1 to 8)",
                     [&stages](const std::string& text, std::string& why) {
                         // Only the lower bound is tested: 0 and "x" are refused, while a number
                         // above the last stage is accepted and left for Check to report if it has
                         // no template. A number given twice is checked and counted twice.
                         const std::optional<int> id = Platform::ParseInteger(text);
                         if (id && *id >= 1) {
                             stages.push_back(*id);
                             return true;
                         }
                         why = "is not a stage number (1 or more)";
                         return false;
                     });
    // A value means the program ends here with that status, before any asset is touched.
    if (const auto exit = parser.ParseMain(argc, argv)) return *exit;
    if (stages.empty())
        for (int id = 1; id <= Project::IngameRule::STAGE_ID_MAX; ++id) stages.push_back(id);

    // Messages of the game's own loaders that the checker does not turn into problems still show.
    Platform::Log::SetSink([](Platform::LogLevel level, std::string_view text) {
        // Check swaps this sink out while it loads and places a template, then puts it back.
        if (level != Platform::LogLevel::Info)
            std::cerr << "stage-check: " << (level == Platform::LogLevel::Error ? "error: " : "warning: ") << text
                      << "\n";
    });
    if (!assets.empty()) Platform::AssetRoot::Set(assets);
    Project::RegisterGameComponents();

    StageCheck::StageTable table;
    // The checker keeps this raw pointer, so table has to outlive it. It turns null when the table
    // is missing or malformed, which does not stop the run: the stages are still checked, but none
    // can pass.
    const StageCheck::StageTable* tableOrNull = &table;
    const std::string tablePath = Project::StageDataLoader::STAGE_DATA_PATH;
    const std::optional<std::string> text = Platform::Resources::LoadText(tablePath);
    std::string error;
    if (!text) {
        std::cout << Platform::Resources::AssetRoot() << "/resources/" << tablePath
                  << ".csv: the stage table is missing\n";
        tableOrNull = nullptr;
    } else if (!table.Read(*text, error)) {
        std::cout << Platform::Resources::AssetRoot() << "/resources/" << tablePath << ".csv: " << error << "\n";
        // A failed Read may have stored some rows already, so the table is withheld as a whole.
        tableOrNull = nullptr;
    }

    Platform::World world;
    world.CreateScene("StageCheck");
    const StageCheck::StageChecker checker(tableOrNull);
    // Counts stages, not problems: if stage 3 has four problems and stage 5 has none, the last
    // line says 1 of 2 stages fail and the exit status is 1.
    int failed = 0;
    for (const int id : stages) {
        const StageCheck::StageReport report = checker.Check(id);
        for (const std::string& problem : report.problems) std::cout << problem << "\n";
        if (report.Passed())
            std::cout << report.file << ": ok (" << report.groups << (report.groups == 1 ? " group, " : " groups, ")
                      << report.enemies << (report.enemies == 1 ? " enemy)\n" : " enemies)\n");
        else
            ++failed;
    }
    if (failed) std::cout << failed << " of " << stages.size() << " stages fail\n";
    return failed ? 1 : 0;
}
