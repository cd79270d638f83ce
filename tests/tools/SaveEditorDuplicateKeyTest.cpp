// A store file holding a key twice (stageId 5, then stageId 2): the save editor shows both, says
// which one the game uses, and exits with the store-problem status.

#include <gtest/gtest.h>

#include <string>

#include "tests/storage/SaveStoreTestSupport.h"
#include "tests/support/ProgramRun.h"
#include "tests/tools/SaveEditorTestSupport.h"

namespace {

using namespace StorageTest;

using SaveEditorDuplicateKeyTest = ToolsTest::SaveEditorFixture;

TEST_F(SaveEditorDuplicateKeyTest, ShowListsTheLaterEntryOfAKeyApartAndSaysTheFirstCounts) {
    WriteRecords(store, 3, {"stageId", "5", "isSoundOn", "1", "stageId", "2"});
    const QuiverTest::ProgramRun run = Run(store + " show");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, store +
                           ": 2 entries\n"
                           "\"stageId\" = \"5\"\n"
                           "\"isSoundOn\" = \"1\"\n"
                           "\"stageId\" = \"2\"  (again; the game uses the first)\n");
    EXPECT_EQ(run.err, "save-editor: " + store +
                           " has 1 entry whose key an earlier entry already has; the game uses the first of each, "
                           "and any save drops the others\n");
}

}  // namespace
