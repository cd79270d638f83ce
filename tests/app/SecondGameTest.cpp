// A second game started on the store a running game holds: it says so and does not start, so
// neither saves over the other's progress (before, the second warned and played on, and the
// stage reached went back to whichever game saved last).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/device/FileLock.h"
#include "tests/storage/SaveStoreTestSupport.h"
#include "tests/support/ProgramRun.h"

namespace {

using namespace StorageTest;

class SecondGameTest : public SaveStoreFixture {};

TEST_F(SecondGameTest, ASecondGameOnAHeldStoreRefusesToStartAndLeavesTheStoreAlone) {
    WriteStore(StorePath(), {{"stageId", "14"}});
    const Bytes before = ReadFileBytes(StorePath());
    // The first game holds the store's lock for its whole run.
    std::string error;
    auto first = Platform::FileLock::Acquire(StorePath(), std::chrono::milliseconds(0), error);
    ASSERT_TRUE(first) << error;

    const QuiverTest::ProgramRun run = QuiverTest::RunProgram(
        std::string(QUIVER_EXECUTABLE) + " --headless --frames 30 --stage 10 --data-dir " + folder.Path(),
        folder.Path());
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("quiver: another game is running with the save store " + StorePath() + "; close it first"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFileBytes(StorePath()), before) << "the stage reached stays 14";

    // Once the first game has ended, the game starts. The store above was written under the
    // tests' keys, which the game cannot read (a load error, status 4): the game starts on none.
    first.reset();
    std::filesystem::remove(StorePath());
    const QuiverTest::ProgramRun later = QuiverTest::RunProgram(
        std::string(QUIVER_EXECUTABLE) + " --headless --frames 30 --data-dir " + folder.Path(), folder.Path(), "later");
    EXPECT_EQ(later.status, 0) << later.err;
}

}  // namespace
