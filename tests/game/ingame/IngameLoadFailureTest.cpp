// A stage that cannot be played: its template is missing, or has no StageMesh on its root. The
// scene says so once, naming the path, and shows the lose screen, whose tap loads it again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/ingame/ScreenView.h"
#include "platform/core/Scene.h"
#include "tests/game/ingame/IngameSceneTestSupport.h"

using namespace IngameTest;
namespace fs = std::filesystem;

namespace {

// The shipped assets, except that the stage templates are only those the test writes.
class BrokenStages : public GameFixture {
public:
    BrokenStages() : _root(data.Path() + "/assets") {
        const fs::path shipped(QUIVER_TEST_ASSET_DIR);
        fs::create_directories(_root / "resources/Ingame/StageMesh");
        for (const char* shared : {"scenes", "config"}) fs::create_directory_symlink(shipped / shared, _root / shared);
        fs::create_directory_symlink(shipped / "resources/Common", _root / "resources/Common");
        for (const auto& entry : fs::directory_iterator(shipped / "resources/Ingame"))
            if (entry.path().filename() != "StageMesh")
                fs::create_directory_symlink(entry.path(), _root / "resources/Ingame" / entry.path().filename());
        // Template 1 is scenery without StageMesh; there is no template 2; template 3 has an
        // enemy whose group id would size the scene's per-group records at 8 GB.
        std::ofstream(_root / "resources/Ingame/StageMesh/StageMesh_001.json")
            << R"({ "name": "StageMesh_001", "children": [ { "name": "Ground" } ] })";
        std::ofstream(_root / "resources/Ingame/StageMesh/StageMesh_003.json")
            << R"({ "name": "StageMesh_003", "components": [ { "type": "StageMesh" } ], "children": [
                 { "template": "Ingame/Character/Enemy", "name": "Enemy_1", "position": [0, 0, 9],
                   "override": { "#Enemy": { "groupId": 2147483647 } } } ] })";
        // Template 4 has its only enemy in group 2, template 5 has none: both wait in play.
        std::ofstream(_root / "resources/Ingame/StageMesh/StageMesh_004.json")
            << R"({ "name": "StageMesh_004", "components": [ { "type": "StageMesh" } ], "children": [
                 { "template": "Ingame/Character/Enemy", "name": "Enemy_2", "position": [0, 0, 9],
                   "rotation": [0, 180, 0], "override": { "#Enemy": { "groupId": 2 } } } ] })";
        std::ofstream(_root / "resources/Ingame/StageMesh/StageMesh_005.json")
            << R"({ "name": "StageMesh_005", "components": [ { "type": "StageMesh" } ] })";
        Platform::Resources::SetAssetRoot(_root.string());
    }

    bool LoseScreenShown() {
        for (std::size_t r = 0; r < world.SceneAt(0).RootCount(); ++r)
            if (world.SceneAt(0).Root(r).GetComponentInChildren<Project::LoseResultView>()) return true;
        return false;
    }

    // Boots into the stage and waits for the lose screen.
    void BootInto(int stageId) {
        ASSERT_TRUE(world.OpenScene("Boot"));
        Data().SetStageId(stageId);
        Data().SavePlayData();
        ASSERT_TRUE(RunUntil([&] { return world.SceneCount() == 1 && Scene() && LoseScreenShown(); }, 5));
    }

private:
    fs::path _root;
};

TEST_F(BrokenStages, ATemplateWithoutStageMeshIsOneErrorAndTheLoseScreenWhoseTapReloads) {
    QuiverTest::LogCapture log;
    BootInto(9);  // folds onto template 1
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Ingame/StageMesh/StageMesh_001"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "StageMesh"));
    EXPECT_EQ(Access::GetState(*Scene()), State::LoseResult);
    EXPECT_EQ(Access::Stage(*Scene()), nullptr);

    Platform::Handle<Project::IngameScene> before(Scene());
    Tap();
    ASSERT_TRUE(RunUntil([&] { return !before && Scene() && LoseScreenShown(); }, 5)) << "the tap loads it again";
    EXPECT_EQ(Data().StageId(), 9) << "the stage number is kept";
}

TEST_F(BrokenStages, AMissingTemplateIsOneErrorNamingItsPath) {
    QuiverTest::LogCapture log;
    BootInto(2);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Ingame/StageMesh/StageMesh_002"));
    EXPECT_EQ(Access::GetState(*Scene()), State::LoseResult);
}

TEST_F(BrokenStages, AGroupIdOutOfRangeIsRefusedNamingTheFileTheObjectAndTheField) {
    QuiverTest::LogCapture log;
    BootInto(3);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Ingame/StageMesh/StageMesh_003.json"));
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Error, "/children/0/override/#Enemy/groupId: 2147483647 is outside 0..99"));
    EXPECT_EQ(Access::GetState(*Scene()), State::LoseResult);
    EXPECT_EQ(Access::Stage(*Scene()), nullptr);
}

// A stage whose group has no enemy loads and waits in play, as its rules foresee, but says so
// once as it loads, naming the stage and the group.
class EmptyGroups : public BrokenStages {
public:
    void ExpectOneWarningAndAWait(int stageId, const std::string& says) {
        QuiverTest::LogCapture log;
        BootToHome(stageId);
        // Lines about groups (the sound device may add one of its own, by machine).
        const auto groupLines = [&] {
            std::vector<std::string> lines;
            for (const auto& line : log.Lines())
                if (line.level == Platform::LogLevel::Warning && line.text.find("group") != std::string::npos)
                    lines.push_back(line.text);
            return lines;
        };
        EXPECT_EQ(groupLines(), std::vector<std::string>{says});
        // Started, play waits: the group never shoots.
        Tap();
        Frames(120);
        EXPECT_EQ(Access::GetState(*Scene()), State::Playing);
        EXPECT_EQ(groupLines().size(), 1u) << "said once, at the load";
    }
};

TEST_F(EmptyGroups, AStageWhoseFirstGroupHasNoEnemySaysSoOnceAndWaits) {
    ExpectOneWarningAndAWait(
        4, "stage 4 ('Ingame/StageMesh/StageMesh_004'): no enemy in group 1; play will wait at group 1 for ever");
}

TEST_F(EmptyGroups, AStageWithoutEnemiesSaysSoOnceAndWaits) {
    ExpectOneWarningAndAWait(
        5, "stage 5 ('Ingame/StageMesh/StageMesh_005'): no enemy in group 1; play will wait at group 1 for ever");
}

}  // namespace
