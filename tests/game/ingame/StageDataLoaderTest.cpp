/*
 * Runs StageDataLoader over small in-memory texts and once over the shipped table. The loader gets
 * its text through a function, so most tests hand it a lambda instead of touching disk. A test
 * builds a loader, calls Load, and then reads rows back through Count and Get; before Load the
 * table is empty. Failing loads are judged by their return value, the rows they leave behind and
 * the captured error log.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "game/ingame/StageDataLoader.h"
#include "platform/resources/Resources.h"
#include "tests/support/TestSupport.h"

using Platform::LogLevel;
using Project::StageData;
using Project::StageDataLoader;

namespace {

// A loader whose stage resource is the given text (none: the resource is missing).
StageDataLoader LoaderOver(std::optional<std::string> text, std::vector<std::string>* askedPaths = nullptr) {
    // The lambda keeps its own copy of the text, so the loader can be loaded after this function
    // has returned. The path list is held by pointer only and must outlive the loader.
    return StageDataLoader([text, askedPaths](const std::string& path) {
        if (askedPaths) askedPaths->push_back(path);
        return text;
    });
}

// Collects, in ascending order, the numbers from 1 to upTo whose row carries that same id.
// Comparing row->id keeps out a row that Get reached by wrapping: over three rows, Get(4) answers
// the row with id 1 and is not counted.
std::vector<int> Ids(const StageDataLoader& loader, int upTo) {
    std::vector<int> ids;
    for (int id = 1; id <= upTo; ++id)
        if (const StageData* row = loader.Get(id); row && row->id == id) ids.push_back(id);
    return ids;
}

TEST(StageDataLoaderTest, ReadsTheStageResourceRowByRow) {
    std::vector<std::string> asked;
    StageDataLoader loader = LoaderOver("id,name\n1,Yard\n2,Bridge\n3,Pass\n", &asked);
    EXPECT_EQ(loader.Count(), 0u);
    ASSERT_TRUE(loader.Load());
    EXPECT_EQ(asked, std::vector<std::string>{"Common/Data/StageData/StageData"});
    EXPECT_EQ(loader.Count(), 3u);
    EXPECT_EQ(Ids(loader, 3), (std::vector<int>{1, 2, 3}));
}

TEST(StageDataLoaderTest, AcceptsSignedAndPaddedIntegers) {
    StageDataLoader loader = LoaderOver("id\n+1\n 2 \n-3\n0004\n");
    ASSERT_TRUE(loader.Load());
    ASSERT_EQ(loader.Count(), 4u);
    EXPECT_EQ(loader.Get(1)->id, 1);
    EXPECT_EQ(loader.Get(2)->id, 2);
    EXPECT_EQ(loader.Get(-3)->id, -3);
    EXPECT_EQ(loader.Get(4)->id, 4);
}

TEST(StageDataLoaderTest, ABadFirstCellFailsTheLoadNamingTheResourceAndLine) {
    struct Case {
        const char* text;
        int line;
        std::size_t rowsKept;
    };
    const Case cases[] = {
        {"\nid,name\n1,a", 2, 0},  // the real header becomes a data row
        {"id\n1\n2\nx\n4", 4, 2},  // rows before the bad one stay
        {"id\n1\n\n,,", 4, 1},     // an empty first cell
        {"id\n\"1,2\"", 2, 0},     // no quoting: the cell keeps its quote mark
        {"id\n1.0", 2, 0},        {"id\n1e3", 2, 0}, {"id\n0x10", 2, 0},        {"id\n+-1", 2, 0},
        {"id\n-", 2, 0},          {"id\n1 2", 2, 0}, {"id\n99999999999", 2, 0},  // beyond int
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QuiverTest::LogCapture log;
        StageDataLoader loader = LoaderOver(c.text);
        EXPECT_FALSE(loader.Load());
        EXPECT_EQ(loader.Count(), c.rowsKept);
        // Exactly one error means that loading stops at the first bad row.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'Common/Data/StageData/StageData'"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "line " + std::to_string(c.line) + ":"));
    }
}

TEST(StageDataLoaderTest, AMissingResourceFailsTheLoad) {
    QuiverTest::LogCapture log;
    StageDataLoader loader = LoaderOver(std::nullopt);
    EXPECT_FALSE(loader.Load());
    EXPECT_EQ(loader.Count(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Common/Data/StageData/StageData' is missing"));
}

TEST(StageDataLoaderTest, EmptyTableLoadsWithNoRows) {
    for (const char* text : {"", "id,name", "id,name\n\n"}) {
        StageDataLoader loader = LoaderOver(text);
        EXPECT_TRUE(loader.Load()) << text;
        EXPECT_EQ(loader.Count(), 0u) << text;
        EXPECT_EQ(loader.Get(1), nullptr) << text;
    }
}

TEST(StageDataLoaderTest, ASecondLoadAppendsTheRowsAgain) {
    StageDataLoader loader = LoaderOver("id\n1\n2");
    ASSERT_TRUE(loader.Load());
    ASSERT_TRUE(loader.Load());
    EXPECT_EQ(loader.Count(), 4u);
}

// The id of the row Get answers, or none.
std::optional<int> IdOf(const StageData* row) { return row ? std::optional<int>(row->id) : std::nullopt; }

TEST(StageDataLoaderTest, GetWrapsNumbersPastTheRowCount) {
    StageDataLoader loader = LoaderOver("id\n1\n2\n3");
    ASSERT_TRUE(loader.Load());
    struct Case {
        int id;
        std::optional<int> found;
    };
    // Over three rows a number past the count becomes (id - 1) % 3 + 1, so 5 finds 2 and 7 finds
    // 1. INT_MAX is 3 * 715827882 + 1 and so finds 1. Zero and negative numbers are not wrapped
    // and match no row here.
    const Case cases[] = {
        {1, 1},
        {3, 3},
        {4, 1},
        {5, 2},
        {7, 1},
        {0, std::nullopt},
        {-2, std::nullopt},
        {INT_MAX, 1},
        {INT_MIN, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(IdOf(loader.Get(c.id)), c.found) << c.id;
}

TEST(StageDataLoaderTest, GetWrapCountsRowsNotIds) {
    StageDataLoader loader = LoaderOver("id\n10\n20\n30");
    ASSERT_TRUE(loader.Load());
    // 2 is within the row count, so it is looked up unchanged, and no row has that id.
    EXPECT_EQ(loader.Get(2), nullptr);
    EXPECT_EQ(loader.Get(4), nullptr);              // wraps to 1, which no row has
    EXPECT_EQ(IdOf(loader.Get(10)), std::nullopt);  // 10 wraps to 1 as well
}

TEST(StageDataLoaderTest, TheShippedTableHasEightStagesInOrder) {
    QuiverTest::LogCapture log;
    Platform::Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    StageDataLoader loader;
    const bool loaded = loader.Load();
    // The asset root is put back before the first ASSERT, because a failing ASSERT returns at once
    // and would leave the root set for later tests.
    Platform::Resources::SetAssetRoot("");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(loader.Count(), 8u);
    EXPECT_EQ(Ids(loader, 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(IdOf(loader.Get(9)), 1);
}

}  // namespace
