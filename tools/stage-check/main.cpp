// The stage checker: loads stage templates through the game's own loaders and reports every
// rule a stage breaks, one line each. Exit status 0 when every stage passes, 1 when one fails,
// 2 for a bad argument or a missing asset folder.
//
//   stage-check                 every stage: 1 to 8 and every row of the stage table
//   stage-check 3 5             stages 3 and 5 (a stage past 8 checks the template the game plays)
//   stage-check --assets DIR    another asset folder

#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "framework/helpers/ResourcePathFormat.h"
#include "game/GameComponents.h"
#include "game/ingame/IngameRule.h"
#include "game/ingame/StageDataLoader.h"
#include "game/ingame/StageMesh.h"
#include "platform/core/IntegerText.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/ArgumentParser.h"
#include "platform/resources/AssetRoot.h"
#include "platform/resources/Resources.h"
#include "tools/stage-check/StageChecker.h"

namespace {

// A row past the stage templates plays a template again (stage 9 on StageMesh_001, folded as
// IngameRule::CalcStageMeshId folds it), and a template file past them is never played: both are
// said, once each, as warnings that leave the exit status alone.
void WarnAboutRowsPastTheTemplates(const StageCheck::StageTable& table, const std::string& tablePath) {
    constexpr int templates = Project::IngameRule::STAGE_ID_MAX;
    const std::string tableFile = Platform::Resources::AssetRoot() + "/resources/" + tablePath + ".csv";
    for (const int id : table.StageIds()) {
        if (id <= templates) continue;
        const int played = Project::IngameRule::CalcStageMeshId(id);
        std::cout << fmt::format(
            "{}: warning: row {} ({}) is past the game's {} stage templates: stage {} plays "
            "StageMesh_{:03d} under this row's name",
            tableFile, id, table.Find(id)->name, templates, id, played);
        const std::string own = Platform::Resources::AssetRoot() + "/resources/" +
                                Orvik::FormatResourcePath(Project::StageMesh::PATH_FORMAT, id) + ".json";
        if (std::error_code ignored; std::filesystem::exists(own, ignored))
            std::cout << fmt::format("; {} is never played", own);
        std::cout << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> stages;
    std::string assets;
    Platform::ArgumentParser parser(
        "stage-check",
        "Checks the stage templates Ingame/StageMesh/StageMesh_NNN through the game's own loaders and reports\n"
        "every rule a stage breaks, one line each. Exit status 0 when every stage passes, 1 when one fails.\n"
        "A stage number past the game's 8 stage templates is checked on the template the game plays for it\n"
        "(stage 9 on StageMesh_001), against its own row of the stage table.");
    parser.Path("--assets", "DIR", "read the game's assets from DIR (or set QUIVER_ASSETS)", assets)
        .Positionals("STAGE", "a stage number to check (default: 1 to 8 and every row of the stage table)",
                     [&stages](const std::string& text, std::string& why) {
                         const std::optional<int> id = Platform::ParseInteger(text);
                         if (id && *id >= 1) {
                             stages.push_back(*id);
                             return true;
                         }
                         why = "is not a stage number (1 or more)";
                         return false;
                     });
    if (const auto exit = parser.ParseMain(argc, argv)) return *exit;
    const std::string program = parser.Program();

    // Messages of the game's own loaders that the checker does not turn into problems still show.
    Platform::Log::SetProgramName(program);
    if (!assets.empty()) Platform::AssetRoot::Set(assets);
    if (std::error_code ignored; !std::filesystem::is_directory(Platform::AssetRoot::Path(), ignored)) {
        std::cerr << program << ": the asset folder '" << Platform::AssetRoot::Path() << "' does not exist"
                  << (assets.empty() ? " (give --assets DIR)" : "") << "\n";
        return 2;
    }
    Project::RegisterGameComponents();

    StageCheck::StageTable table;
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
        tableOrNull = nullptr;
    }

    if (stages.empty()) {
        std::set<int> every;
        for (int id = 1; id <= Project::IngameRule::STAGE_ID_MAX; ++id) every.insert(id);
        if (tableOrNull)
            for (const int id : table.StageIds())
                if (id >= 1) every.insert(id);
        stages.assign(every.begin(), every.end());
    }
    if (tableOrNull) WarnAboutRowsPastTheTemplates(table, tablePath);

    Platform::World world;
    world.CreateScene("StageCheck");
    const StageCheck::StageChecker checker(tableOrNull);
    int failed = 0;
    for (const int id : stages) {
        const StageCheck::StageReport report = checker.Check(id);
        for (const std::string& problem : report.problems) std::cout << problem << "\n";
        if (report.Passed())
            std::cout << report.file << ": ok "
                      << (report.templateId == report.stageId ? "" : fmt::format("for stage {} ", report.stageId))
                      << "(" << report.groups << (report.groups == 1 ? " group, " : " groups, ") << report.enemies
                      << (report.enemies == 1 ? " enemy)\n" : " enemies)\n");
        else
            ++failed;
    }
    if (failed) std::cout << failed << " of " << stages.size() << " stages fail\n";
    return failed ? 1 : 0;
}
