// --scene opens a scene of the scene list first; a name the list does not have is one line that
// names the scenes it does have.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(SceneFlagTest, AnUnknownSceneListsTheKnownOnes) {
    QuiverTest::TempDataFolder folder;
    const auto run = QuiverTest::RunProgram(
        std::string(QUIVER_EXECUTABLE) + " --headless --frames 5 --scene Nope --data-dir " + folder.Path(),
        folder.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "quiver: --scene: the scene list has no scene 'Nope'; its scenes are Boot, Loading, Ingame, "
              "StagePreview, ReleasePreview, FlightPreview, PoseGallery\n");
}

TEST(SceneFlagTest, AKnownSceneOpensFirst) {
    QuiverTest::TempDataFolder folder;
    const std::string events = folder.Path() + "/events.jsonl";
    const auto run = QuiverTest::RunProgram(std::string(QUIVER_EXECUTABLE) +
                                                " --headless --frames 5 --scene StagePreview --data-dir " +
                                                folder.Path() + " --events " + events,
                                            folder.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(QuiverTest::ReadWholeFile(events).find("\"scene\":\"StagePreview\""), std::string::npos);
}

}  // namespace
