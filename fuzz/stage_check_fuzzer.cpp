// Arbitrary bytes as a stage template, checked by the stage checker's own entry (what
// tools/stage-check runs for each stage): the check must end in a report whose every problem is
// one line naming the template's file, whatever the file holds. Templates the input places (the
// enemy, the scenery) come from the shipped assets, as for the game.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/GameComponents.h"
#include "game/ingame/Enemy.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "tools/stage-check/StageChecker.h"

namespace {

namespace fs = std::filesystem;

// An asset folder of the shipped assets, except that stage template 1 is the input.
std::string g_stageFile;
Platform::World* g_world = nullptr;

void MakeAssetFolder() {
    const fs::path shipped(QUIVER_FUZZ_ASSET_DIR);
    const fs::path root = fs::temp_directory_path() / ("stage-check-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "resources/Ingame/StageMesh");
    for (const char* shared : {"scenes", "config"}) fs::create_directory_symlink(shipped / shared, root / shared);
    fs::create_directory_symlink(shipped / "resources/Common", root / "resources/Common");
    for (const auto& entry : fs::directory_iterator(shipped / "resources/Ingame"))
        if (entry.path().filename() != "StageMesh")
            fs::create_directory_symlink(entry.path(), root / "resources/Ingame" / entry.path().filename());
    g_stageFile = (root / "resources/Ingame/StageMesh/StageMesh_001.json").string();
    Platform::Resources::SetAssetRoot(root.string());
    static const fs::path removed = root;
    std::atexit([] { fs::remove_all(removed); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    QuiverFuzz::QuietWithShippedAssets();
    MakeAssetFolder();
    Project::RegisterGameComponents();
    g_world = new Platform::World();  // lives for the run: the checker places into its scene
    g_world->CreateScene("StageCheck");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(g_stageFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Platform::Resources::ClearCache();
    // No stage table: each report then says so too, which keeps the check on the template.
    const StageCheck::StageChecker checker(nullptr);
    const StageCheck::StageReport report = checker.Check(1);
    if (report.Passed()) QuiverFuzz::Fault("stage_check_fuzzer", "a report without the missing table's problem");
    for (const std::string& problem : report.problems) {
        if (problem.rfind(report.file + ": ", 0) != 0)
            QuiverFuzz::Fault("stage_check_fuzzer", "a problem that does not start with the template's file");
        if (problem.find('\n') != std::string::npos) QuiverFuzz::Fault("stage_check_fuzzer", "a problem of two lines");
    }
    if (report.groups < 0 || report.groups > Project::Enemy::GROUP_ID_MAX)
        QuiverFuzz::Fault("stage_check_fuzzer", "a group count out of range");
    return 0;
}
