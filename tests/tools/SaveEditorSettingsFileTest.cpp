// The save editor's --settings names a file that is no regular file: it says so at once and
// changes nothing (a FIFO used to hang it waiting for a writer).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/storage/SaveStoreTestSupport.h"
#include "tests/support/ProgramRun.h"

namespace {

using namespace StorageTest;

class SaveEditorSettingsFileTest : public SaveStoreFixture {};

TEST_F(SaveEditorSettingsFileTest, SettingsThatAreNoRegularFileAreRefusedAtOnce) {
    const std::string fifo = folder.Path() + "/crypt-fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = folder.Path() + "/crypt-zero.json";
    std::filesystem::create_symlink("/dev/zero", zero);
    WriteStore(StorePath(), {{"stageId", "3"}});
    const Bytes before = ReadFileBytes(StorePath());
    for (const auto& [settings, kind] : {std::pair{fifo, "a FIFO"}, std::pair{zero, "a device"}}) {
        SCOPED_TRACE(kind);
        // timeout ends a run that blocks, so a regression fails here instead of hanging.
        const QuiverTest::ProgramRun run =
            QuiverTest::RunProgram("timeout 20 " + std::string(QUIVER_SAVE_EDITOR) + " --settings " + settings + " " +
                                       StorePath() + " set stageId 9",
                                   folder.Path());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.status, 124) << "the editor blocked";
        EXPECT_NE(run.err.find(settings), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(std::string("it is ") + kind + ", not a regular file"), std::string::npos) << run.err;
        EXPECT_EQ(ReadFileBytes(StorePath()), before);
    }
}

}  // namespace
