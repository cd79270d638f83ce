// Runs the stage checker as a level designer would: over the shipped stages, and over a folder
// of stages that each break one rule, where it must name the file, the object and the fault.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

using QuiverTest::ProgramRun;

// Runs the checker over the shipped assets or over a small asset folder built by FixtureAssets and
// filled by WriteStage. That folder and the captured output both live in the test's temporary
// folder and go away with it.
class StageCheckTest : public ::testing::Test {
protected:
    ProgramRun Run(const std::string& arguments) const {
        return QuiverTest::RunProgram(std::string(QUIVER_STAGE_CHECK) + " " + arguments, folder.Path());
    }

    // An asset folder with the shipped characters, weapons and animations, and its own stages
    // and stage table.
    std::string FixtureAssets(const std::string& table) const {
        const fs::path shipped = fs::path(QUIVER_TEST_ASSET_DIR) / "resources";
        const fs::path root = fs::path(folder.Path()) / "assets";
        const fs::path resources = root / "resources";
        // These two folders also create their parents Common and Ingame, which must exist before
        // the links below can be placed in them.
        fs::create_directories(resources / "Common/Data/StageData");
        fs::create_directories(resources / "Ingame/StageMesh");
        // Links save copying the shipped data. Removing the temporary folder deletes the links
        // themselves, since remove_all does not follow them into the shipped assets.
        for (const char* shared : {"Common/Character", "Common/Effects", "Ingame/Character", "Ingame/Weapon",
                                   "Ingame/Animation", "Ingame/Hand"})
            fs::create_directory_symlink(shipped / shared, resources / shared);
        std::ofstream(resources / "Common/Data/StageData/StageData.csv") << table;
        return root.string();
    }
    // Pastes children into the JSON array as raw text: several objects need commas between them,
    // and broken text reaches the checker unchanged. Passing "[]" as rootComponents leaves out the
    // StageMesh component.
    void WriteStage(const std::string& assets, int id, const std::string& children,
                    const std::string& rootComponents = R"([{"type": "StageMesh"}])") const {
        char name[32];
        // Pads the number to three digits: 3 gives StageMesh_003 and 11 gives StageMesh_011.
        std::snprintf(name, sizeof name, "StageMesh_%03d", id);
        std::ofstream(fs::path(assets) / "resources/Ingame/StageMesh" / (std::string(name) + ".json"))
            << R"({"name": ")" << name << R"(", "components": )" << rootComponents << R"(, "children": [)" << children
            << "]}";
    }
    // An enemy placement facing the player from (x, z); the aim [0, 0] points straight at it;
    // extra adds fields to its Enemy override.
    static std::string Enemy(const std::string& name, float x, float z, int group, float delay = 0,
                             const std::string& aim = "[0, 0]", const std::string& extra = "") {
        // extra lands directly behind the aim value, so it has to start with its own comma, as in
        // the lineRenderer case below.
        return R"({"template": "Ingame/Character/Enemy", "name": ")" + name + R"(", "position": [)" +
               std::to_string(x) + ", 0, " + std::to_string(z) +
               R"(], "rotation": [0, 180, 0], "override": {"#Enemy": {"groupId": )" + std::to_string(group) +
               R"(, "shootDelay": )" + std::to_string(delay) + R"(, "aimRotation": )" + aim + extra + "}}}";
    }

    QuiverTest::TempDataFolder folder;
};

TEST_F(StageCheckTest, EveryShippedStagePasses) {
    const ProgramRun run = Run("--assets " + std::string(QUIVER_TEST_ASSET_DIR));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Putting "00" in front gives the three-digit name only for one-digit numbers, which 1 to 8
    // are.
    for (int id = 1; id <= 8; ++id)
        EXPECT_NE(run.out.find("StageMesh_00" + std::to_string(id) + ".json: ok ("), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST_F(StageCheckTest, EachBrokenRuleIsOneLineNamingTheFileTheObjectAndTheFault) {
    // The counts agree with the enemies written below except in row 9, so a stage shows its
    // intended fault and not a count mismatch. Stage 3 has two enemies in groups 1 and 3, hence
    // 2,2. Stage 10 has no row, as its file cannot be parsed.
    const std::string assets = FixtureAssets(
        "id,name,enemyGroupCount,enemyCount\n"
        "1,Fine,1,1\n2,No stage component,1,1\n3,Gap,2,2\n4,No line,1,1\n5,Misses,1,1\n6,Late,1,2\n"
        "7,Behind,1,1\n8,Crowded,1,2\n9,Miscounted,2,3\n11,Empty,0,0\n");
    WriteStage(assets, 1, Enemy("Archer", 0, 9, 1));
    WriteStage(assets, 2, Enemy("Archer", 0, 9, 1), "[]");
    WriteStage(assets, 3, Enemy("First", -1, 9, 1) + "," + Enemy("Third", 1, 9, 3));
    WriteStage(assets, 4, Enemy("Mute", 0, 9, 1, 0, "[0, 0]", R"(, "lineRenderer": null)"));
    WriteStage(assets, 5, Enemy("Wide", 0, 9, 1, 0, "[0, 30]"));
    // The delays 0 and 0.6 within one group give the 0.60 s in the expected message.
    WriteStage(assets, 6, Enemy("Early", -1, 9, 1, 0) + "," + Enemy("Late", 1, 9, 1, 0.6f));
    WriteStage(assets, 7, Enemy("Behind", 0, -4, 1));
    // The two stand 0.3 apart in x and 0.2 in z, about 0.36 in all, close enough to count as
    // overlapping.
    WriteStage(assets, 8, Enemy("One", 0, 9, 1) + "," + Enemy("Two", 0.3f, 9.2f, 1));
    WriteStage(assets, 9, Enemy("Archer", 0, 9, 1));
    // The comma after "Broken" is left out on purpose, which makes the whole file invalid JSON.
    WriteStage(assets, 10, R"({"name": "Broken" "components": []})");
    // The stage has a child but no Enemy, so the checker must count enemies rather than children.
    WriteStage(assets, 11, R"({"name": "Rock"})");

    struct Case {
        int stage;
        const char* object;  // the object the line names
        const char* fault;   // a piece of what it says
    } cases[] = {
        {2, "StageMesh_002", "has no StageMesh"},
        {3, "StageMesh_003", "group 2 has no enemy"},
        {4, "Mute", "has no search line"},
        {5, "Wide", "from the player's centre"},
        {6, "Late", "shoots 0.60 s after Early"},
        {7, "Behind", "+z side"},
        {8, "One", "overlaps Two"},
        {9, "StageMesh_009", "the stage table says 2 groups and 3 enemies, the template has 1 and 1"},
        {10, "StageMesh_010", "does not load"},
        {11, "StageMesh_011", "has no enemies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const ProgramRun run = Run("--assets " + assets + " " + std::to_string(c.stage));
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        char file[64];
        std::snprintf(file, sizeof file, "StageMesh_%03d.json: ", c.stage);
        // For stage 4 this is "StageMesh_004.json: Mute: ", which ties the fault to its file and
        // object.
        const std::string expected = std::string(file) + c.object + ": ";
        const auto at = run.out.find(expected);
        ASSERT_NE(at, std::string::npos) << run.out;
        // Cuts out the text up to the line break, so a fault reported on some other line does not
        // satisfy the check.
        const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
    }
    // The sound stage in the same folder must pass, which shows that the linked assets and the
    // table are not what made the others fail.
    const ProgramRun fine = Run("--assets " + assets + " 1");
    EXPECT_EQ(fine.status, 0) << fine.out;
    // A bad argument gives 2, apart from the 1 for a broken stage.
    const ProgramRun bad = Run("--assets " + assets + " zero");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("'zero' is not a stage number"), std::string::npos);
}

}  // namespace
