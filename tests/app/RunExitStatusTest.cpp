// How a headless run tells its caller that something went wrong: status 3 for output it lost
// (the event log, the input recording), status 4 for an error on the log, after its frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

// How often text occurs in said.
int Occurrences(const std::string& said, const std::string& text) {
    int count = 0;
    for (auto at = said.find(text); at != std::string::npos; at = said.find(text, at + 1)) ++count;
    return count;
}

QuiverTest::ProgramRun RunHeadless(const QuiverTest::TempDataFolder& folder, const std::string& arguments,
                                   const std::string& name = "run") {
    return QuiverTest::RunProgram(std::string(QUIVER_EXECUTABLE) + " --headless " + arguments, folder.Path(), name);
}

TEST(RunExitStatusTest, ARecordingCutByAFullDiskIsSaidOnceAndFailsTheRun) {
    QuiverTest::TempDataFolder folder;
    // The bot taps and drags all through the run, so line after line fails to be written.
    const auto run = RunHeadless(folder, "--bot --frames 600 --data-dir " + folder.Path() + " --record /dev/full");
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(Occurrences(run.err, "input recording '/dev/full' cannot be written: No space left on device"), 1)
        << run.err;
}

TEST(RunExitStatusTest, AStageThatFailsToLoadIsSaidOnceAndTheRunEndsWithStatusFour) {
    QuiverTest::TempDataFolder folder;
    const std::string assets = folder.Path() + "/assets";
    std::filesystem::copy(QUIVER_TEST_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets + "/resources/Ingame/StageMesh/StageMesh_001.json", std::ios::trunc) << "{ not json";
    // The bot taps the lose screen's retry again and again; each retry loads the stage anew.
    const auto run = RunHeadless(folder, "--bot --stage 1 --frames 1500 --data-dir " + folder.Path() + "/data" +
                                             " --assets " + assets + " --events " + folder.Path() + "/events.jsonl");
    EXPECT_EQ(run.status, 4) << run.err;
    EXPECT_EQ(Occurrences(run.err, "StageMesh_001.json"), 1) << "said once, not once per retry:\n" << run.err;
    const std::string events = QuiverTest::ReadWholeFile(folder.Path() + "/events.jsonl");
    EXPECT_GT(Occurrences(events, "\"scene\":\"Ingame\""), 4) << "the retries went on: " << events;
    EXPECT_NE(events.find("runEnded"), std::string::npos) << "the run played all its frames";
}

TEST(RunExitStatusTest, ADataFolderThatCannotBeWrittenEndsTheRunWithStatusFour) {
    QuiverTest::TempDataFolder folder;
    const auto run = RunHeadless(folder, "--stage 3 --frames 30 --data-dir /proc/nope");
    EXPECT_EQ(run.status, 4) << run.err;
    EXPECT_NE(run.err.find("error: "), std::string::npos) << run.err;
}

TEST(RunExitStatusTest, ACleanRunStillEndsWithStatusZero) {
    QuiverTest::TempDataFolder folder;
    const auto run = RunHeadless(folder, "--bot --stage 1 --frames 900 --data-dir " + folder.Path() + " --record " +
                                             folder.Path() + "/rec.jsonl");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

}  // namespace
