// Runs the stage checker as a level designer would: over the shipped stages, and over a folder
// of stages that each break one rule, where it must name the file, the object and the fault.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

using QuiverTest::ProgramRun;

// Each test builds its own asset folder, runs the stage checker as a separate program and reads
// its exit status and text. FixtureAssets lays out the folder and its stage table, WriteStage adds
// stage files from Enemy's JSON, and Run starts the checker, so a stage can only be written after
// the folder exists. The tests expect status 0 when the stages pass, 1 when one is refused and 2
// when the arguments are unusable.
class StageCheckTest : public ::testing::Test {
protected:
    ProgramRun Run(const std::string& arguments) const {
        return QuiverTest::RunProgram(std::string(QUIVER_STAGE_CHECK) + " " + arguments, folder.Path());
    }

    // An asset folder with the shipped characters, weapons and animations, and its own stages
    // and stage table.
    std::string FixtureAssets(const std::string& table, const std::string& name = "assets") const {
        // Only the stage table and the stage folder are real directories; the rest links to the
        // shipped assets. WriteStage must therefore write nowhere but Ingame/StageMesh, or it
        // would change shipped files. A second folder in the same test needs another name, since
        // creating a link that already exists throws.
        const fs::path shipped = fs::path(QUIVER_TEST_ASSET_DIR) / "resources";
        const fs::path root = fs::path(folder.Path()) / name;
        const fs::path resources = root / "resources";
        fs::create_directories(resources / "Common/Data/StageData");
        fs::create_directories(resources / "Ingame/StageMesh");
        for (const char* shared : {"Common/Character", "Common/Effects", "Ingame/Character", "Ingame/Weapon",
                                   "Ingame/Animation", "Ingame/Hand"})
            fs::create_directory_symlink(shipped / shared, resources / shared);
        std::ofstream(resources / "Common/Data/StageData/StageData.csv") << table;
        return root.string();
    }
    // A stage table of stages 1 to 8, one group of one enemy each.
    static std::string EightOneEnemyStages() {
        std::string table = "id,name,enemyGroupCount,enemyCount\n";
        for (int id = 1; id <= 8; ++id) table += std::to_string(id) + ",Stage " + std::to_string(id) + ",1,1\n";
        return table;
    }
    // A stage of these children on a ground of 40 x 100 m (top at y = 0), unless ground is false.
    void WriteStage(const std::string& assets, int id, const std::string& children,
                    const std::string& rootComponents = R"([{"type": "StageMesh"}])", bool ground = true) const {
        // The id is padded to three digits, so 1 gives StageMesh_001, both as file name and as
        // root object. The children are pasted in as raw JSON text, several separated by commas,
        // so a malformed child makes the whole file unreadable.
        char name[32];
        std::snprintf(name, sizeof name, "StageMesh_%03d", id);
        std::ofstream(fs::path(assets) / "resources/Ingame/StageMesh" / (std::string(name) + ".json"))
            << R"({"name": ")" << name << R"(", "components": )" << rootComponents << R"(, "children": [)"
            << (ground ? std::string(Ground) + (children.empty() ? "" : ",") : "") << children << "]}";
    }
    // The box spans x from -20 to 20 and z from -10 to 90. An archer at z = -4 or z = 80 still
    // stands on it, while one at x = 30 does not.
    static constexpr const char* Ground =
        R"({"name": "Ground", "position": [0, 0, 40], "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [40, 1, 100]}]})";
    // An enemy placement facing the player from (x, z); the aim [0, 0] points straight at it;
    // extra adds fields to its Enemy override.
    static std::string Enemy(const std::string& name, float x, float z, int group, float delay = 0,
                             const std::string& aim = "[0, 0]", const std::string& extra = "") {
        // The extra text lands directly behind the aim value, so it has to begin with its own
        // comma.
        return R"({"template": "Ingame/Character/Enemy", "name": ")" + name + R"(", "position": [)" +
               std::to_string(x) + ", 0, " + std::to_string(z) +
               R"(], "rotation": [0, 180, 0], "override": {"#Enemy": {"groupId": )" + std::to_string(group) +
               R"(, "shootDelay": )" + std::to_string(delay) + R"(, "aimRotation": )" + aim + extra + "}}}";
    }

    QuiverTest::TempDataFolder folder;
};

// With no stage number among the arguments, the checker goes through all the stages.
TEST_F(StageCheckTest, EveryShippedStagePasses) {
    const ProgramRun run = Run("--assets " + std::string(QUIVER_TEST_ASSET_DIR));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    for (int id = 1; id <= 8; ++id)
        EXPECT_NE(run.out.find("StageMesh_00" + std::to_string(id) + ".json: ok ("), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST_F(StageCheckTest, EachBrokenRuleIsOneLineNamingTheFileTheObjectAndTheFault) {
    // Two asset folders, since the game has 8 stage templates and there are more cases.
    const std::string assets = FixtureAssets(
        "id,name,enemyGroupCount,enemyCount\n"
        "1,Fine,1,1\n2,No stage component,1,1\n3,Gap,2,2\n4,No ground,1,1\n5,Misses,1,1\n6,Late,1,2\n"
        "7,Behind,1,1\n8,Crowded,1,2\n");
    // The sound stage of this folder, run after the loop to show that the fixture itself breaks no
    // rule.
    WriteStage(assets, 1, Enemy("Archer", 0, 9, 1));
    WriteStage(assets, 2, Enemy("Archer", 0, 9, 1), "[]");
    // Groups 1 and 3 are filled, so group 2 is the gap.
    WriteStage(assets, 3, Enemy("First", -1, 9, 1) + "," + Enemy("Third", 1, 9, 3));
    WriteStage(assets, 4, Enemy("Archer", 0, 9, 1), R"([{"type": "StageMesh"}])", false);
    // At 9 m, an aim 30 degrees off passes about 9 * tan(30) = 5.2 m to the side.
    WriteStage(assets, 5, Enemy("Wide", 0, 9, 1, 0, "[0, 30]"));
    // The boundary case: 0.6 s after the first release is the very moment the catch window opens,
    // reported as 0.00 s after it, and that is already too late.
    WriteStage(assets, 6, Enemy("Early", -1, 9, 1, 0) + "," + Enemy("Late", 1, 9, 1, 0.6f));
    WriteStage(assets, 7, Enemy("Behind", 0, -4, 1));
    // The two stand sqrt(0.3² + 0.2²), about 0.36 m, apart.
    WriteStage(assets, 8, Enemy("One", 0, 9, 1) + "," + Enemy("Two", 0.3f, 9.2f, 1));
    const std::string more = FixtureAssets(
        "id,name,enemyGroupCount,enemyCount\n"
        "1,Miscounted,2,3\n2,Broken,1,1\n3,Empty,0,0\n4,Negative,1,2\n5,Group zero,1,2\n6,Bad number,1,2\n"
        "7,Off the ground,1,1\n8,Away,1,1\n",
        "more");
    WriteStage(more, 1, Enemy("Archer", 0, 9, 1));
    // The comma missing after "Broken" is the fault: the file is not valid JSON.
    WriteStage(more, 2, R"({"name": "Broken" "components": []})");
    // The table row says 0 groups and 0 enemies, in agreement with the stage, so the line expected
    // here is about the stage being empty and not about a wrong count.
    WriteStage(more, 3, R"({"name": "Rock"})");
    WriteStage(more, 4, Enemy("Eager", -1, 9, 1, -3) + "," + Enemy("Calm", 1, 9, 1));
    WriteStage(more, 5, Enemy("Idle", -1, 9, 0) + "," + Enemy("Calm", 1, 9, 1));
    // Enemy can only write a numeric delay, so the archer with a word for one is spelled out by
    // hand.
    WriteStage(
        more, 6,
        Enemy("Calm", -1, 9, 1) + "," +
            R"({"template": "Ingame/Character/Enemy", "name": "Wordy", "position": [1, 0, 9], "rotation": [0, 180, 0], "override": {"#Enemy": {"groupId": 1, "shootDelay": "soon"}}})");
    WriteStage(more, 7, Enemy("Floating", 30, 9, 1));
    WriteStage(more, 8, Enemy("Away", 0, 9, 1, 0, "[0, 180]"));

    struct Case {
        const std::string* assets;
        int stage;
        const char* object;  // the object the line names
        const char* fault;   // a piece of what it says
    } cases[] = {
        {&assets, 2, "StageMesh_002", "has no StageMesh"},
        {&assets, 3, "StageMesh_003", "group 2 has no enemy (groups run 1 to 3 without gaps): the game waits"},
        {&assets, 4, "StageMesh_004", "has no ground"},
        {&assets, 5, "Wide", "aimRotation: its arrow crosses the player's plane"},
        {&assets, 6, "Late", "shootDelay: it releases 0.60 s after Early of the same group 1, 0.00 s after the catch"},
        {&assets, 7, "Behind", "+z side"},
        {&assets, 8, "One", "overlaps Two"},
        {&more, 1, "StageMesh_001",
         "the stage table says 2 groups and 3 enemies for stage 1, the template the game plays for it has 1 and 1"},
        {&more, 2, "StageMesh_002", "does not load"},
        {&more, 3, "StageMesh_003", "has no enemies"},
        {&more, 4, "Eager", "shootDelay: -3.00 is below 0: the game shoots at once"},
        {&more, 5, "Idle", "groupId: 0 is below 1"},
        {&more, 6, "Wordy", "shootDelay: expected a number"},
        {&more, 7, "Floating", "stands on no ground at [30.00, 0.00, 9.00]"},
        {&more, 8, "Away", "sends its arrow away from the player"},
    };
    for (const Case& c : cases) {
        // A failure inside the loop then tells which stage of which folder it belongs to.
        SCOPED_TRACE(std::to_string(c.stage) + " in " + *c.assets);
        const ProgramRun run = Run("--assets " + *c.assets + " " + std::to_string(c.stage));
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        char file[64];
        std::snprintf(file, sizeof file, "StageMesh_%03d.json: ", c.stage);
        // For a fault of the root object this reads "StageMesh_002.json: StageMesh_002: ". The
        // last check of the loop starts behind this prefix, because the object's own name would
        // otherwise count as a second mention of the file.
        const std::string expected = std::string(file) + c.object + ": ";
        // The line naming the object and the fault (an object may break more rules than one).
        std::string line;
        // Walks through the lines about this object until one holds the fault. Each candidate is
        // cut at its line end, so object and fault must share a line.
        for (auto at = run.out.find(expected); at != std::string::npos && line.empty();
             at = run.out.find(expected, at + 1)) {
            const std::string candidate = run.out.substr(at, run.out.find('\n', at) - at);
            if (candidate.find(c.fault) != std::string::npos) line = candidate;
        }
        // Must stop the test: the check below searches past the prefix, which in an empty line
        // finds nothing and would pass.
        ASSERT_FALSE(line.empty()) << "no line starting '" << expected << "' says '" << c.fault << "':\n" << run.out;
        // The file is named once, at the start of the line.
        EXPECT_EQ(line.find("StageMesh_", expected.size()), std::string::npos) << line;
    }
    const ProgramRun fine = Run("--assets " + assets + " 1");
    EXPECT_EQ(fine.status, 0) << fine.out;
    // An argument that is no number is a usage error, so it gives status 2 and a message on the
    // error stream instead of a stage line.
    const ProgramRun bad = Run("--assets " + assets + " zero");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("'zero' is not a stage number"), std::string::npos);
}

TEST_F(StageCheckTest, RulesTheGameDoesNotPlayByAreNotApplied) {
    const std::string assets = FixtureAssets("id,name,enemyGroupCount,enemyCount\n1,Far,1,1\n2,Mute,1,1\n");
    // Far past the 20 m aim line: the arrow flies on along it and arrives.
    WriteStage(assets, 1, Enemy("Far", 0, 80, 1));
    // No search line: only the dodge window reads it, and the game plays without one.
    WriteStage(assets, 2, Enemy("Mute", 0, 9, 1, 0, "[0, 0]", R"(, "lineRenderer": null)"));
    const ProgramRun run = Run("--assets " + assets + " 1 2");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST_F(StageCheckTest, AMissingAssetFolderIsOneLine) {
    const ProgramRun run = Run("--assets " + folder.Path() + "/nonexistent");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Compared whole, so any additional line on the error stream fails the test.
    EXPECT_EQ(run.err, "stage-check: the asset folder '" + folder.Path() + "/nonexistent' does not exist\n");
}

TEST_F(StageCheckTest, AFifoAtAStagePathIsOneLineAndTheOtherStagesAreStillChecked) {
    const std::string table = EightOneEnemyStages();
    const std::string assets = FixtureAssets(table);
    // Stage 2 is left out because mkfifo fails on a path that already exists.
    for (int id = 1; id <= 8; ++id)
        if (id != 2) WriteStage(assets, id, Enemy("Archer", 0, 9, 1));
    // Nothing ever writes to it: a reader that opens it waits for ever.
    const std::string fifo = assets + "/resources/Ingame/StageMesh/StageMesh_002.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ProgramRun run = Run("--assets " + assets);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("StageMesh_002.json: StageMesh_002: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("FIFO"), std::string::npos) << run.out;
    // Stage 3 comes after the FIFO, so its line shows that the run went on.
    EXPECT_NE(run.out.find("StageMesh_003.json: ok ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 of 8 stages fail"), std::string::npos) << run.out;
}

TEST_F(StageCheckTest, ARowPastTheStageTemplatesIsCheckedOnTheTemplateTheGamePlaysAndWarnedAbout) {
    const std::string table = EightOneEnemyStages();
    // Row 9 agrees with the ninth template, 2 groups and 2 enemies, but not with StageMesh_001,
    // which has 1 and 1. A checker that read StageMesh_009 for it would find no mismatch.
    const std::string assets = FixtureAssets(table + "9,Harbour,2,2\n");
    for (int id = 1; id <= 8; ++id) WriteStage(assets, id, Enemy("Archer", 0, 9, 1));
    // A ninth template beside them: the game never plays it.
    WriteStage(assets, 9, Enemy("First", -1, 9, 1) + "," + Enemy("Second", 1, 9, 2));
    const ProgramRun run = Run("--assets " + assets);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("StageData.csv: warning: row 9 (Harbour) is past the game's 8 stage templates: stage 9 "
                           "plays StageMesh_001 under this row's name; " +
                           assets + "/resources/Ingame/StageMesh/StageMesh_009.json is never played\n"),
              std::string::npos)
        << run.out;
    // StageMesh_001 is judged once for each row that plays it: it passes for stage 1 and fails for
    // stage 9.
    EXPECT_NE(run.out.find("StageMesh_001.json: StageMesh_001: the stage table says 2 groups and 2 enemies for stage "
                           "9, the template the game plays for it has 1 and 1\n"),
              std::string::npos)
        << run.out;
    for (int id = 1; id <= 8; ++id)
        EXPECT_NE(run.out.find("StageMesh_00" + std::to_string(id) + ".json: ok ("), std::string::npos) << id;
    // The total counts table rows, and the one failure is stage 9.
    EXPECT_NE(run.out.find("1 of 9 stages fail"), std::string::npos) << run.out;
}

}  // namespace
