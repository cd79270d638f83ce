/*
 * Checks how CSV text is split into rows and cells, and how a row can be refused. A recording
 * subclass receives each data row through the loader's hook, keeps it, and refuses it if the first
 * cell says so. A table of texts covers the splitting rules, and the remaining tests cover another
 * splitter, the line reported for a refusal, and reuse of a loader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/helpers/SimpleCsvDataLoader.h"

using Orvik::CsvLoadResult;
using Orvik::SimpleCsvDataLoader;

namespace {

using Cells = std::vector<std::string>;

struct Row {
    int index;
    Cells cells;
    friend bool operator==(const Row&, const Row&) = default;
};

// Puts every cell in angle brackets so that empty cells and stray spaces show in a failure
// message, as in 0:[<a><>].
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.index << ":[";
    for (const auto& cell : row.cells) *out << '<' << cell << '>';
    *out << ']';
}

// Records every row it is handed; refuses rows whose first cell is "bad".
class RecordingLoader : public SimpleCsvDataLoader {
public:
    // Grows across loads and is not cleared by Read, so a test that reads twice looks at the last
    // entry.
    std::vector<Row> rows;
    bool headerSeen = false;

    CsvLoadResult Read(const std::string& text, char splitter = ',') { return LoadCsv(text, splitter); }

protected:
    void OnLoadRowName(const Cells&) override { headerSeen = true; }
    void OnLoadRowData(int index, const Cells& valueStrs) override {
        // Stored before the refusal, so a refused row is still the last one in the list.
        rows.push_back({index, valueStrs});
        if (!valueStrs.empty() && valueStrs[0] == "bad") RefuseRow("row says bad");
    }
};

struct CsvCase {
    const char* name;
    std::string text;
    std::vector<Row> expected;
};
void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.name; }

class CsvSplittingTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvSplittingTest, HandsEachDataRowWithItsIndexAndTrimmedCells) {
    RecordingLoader loader;
    const CsvLoadResult result = loader.Read(GetParam().text);
    EXPECT_TRUE(result.succeeded);
    // Zero means that no line was refused. Reported lines count from 1.
    EXPECT_EQ(result.line, 0);
    EXPECT_EQ(loader.rows, GetParam().expected);
    EXPECT_FALSE(loader.headerSeen);
}

// The first line is dropped as the header even when it is empty, which turns the real header into
// row 0 in the third case. Blank lines are skipped and use up no index, so 1 and 2 get the indexes
// 0 and 1 despite the lines between them. A line of two commas is not blank: it gives three empty
// cells.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvSplittingTest,
    ::testing::Values(
        CsvCase{"LineFeeds", "id\n1\n2\n3", {{0, {"1"}}, {1, {"2"}}, {2, {"3"}}}},
        CsvCase{"CrLfWithBlankAndWhiteSpaceLines", "id\r\n1\r\n\r\n  \r\n2\r\n", {{0, {"1"}}, {1, {"2"}}}},
        CsvCase{"LeadingLineFeedMakesTheRealHeaderARow", "\nid,name\n1,a", {{0, {"id", "name"}}, {1, {"1", "a"}}}},
        CsvCase{"CellsAreTrimmed", "id\n 7 , x \n", {{0, {"7", "x"}}}},
        CsvCase{"TabsAreWhiteSpace", "id\n\t3\t,\tname\t", {{0, {"3", "name"}}}},
        CsvCase{"NoQuoting", "id\n\"1,2\"", {{0, {"\"1", "2\""}}}},
        CsvCase{"EmptyCellsCount", "id\na,,b,\n,,", {{0, {"a", "", "b", ""}}, {1, {"", "", ""}}}},
        CsvCase{"CarriageReturnsInsideALineAreRemoved", "id\na\r,b\rc", {{0, {"a", "bc"}}}},
        CsvCase{"OnlyAHeader", "id,name", {}}, CsvCase{"OnlyAHeaderAndLineFeed", "id,name\n", {}},
        CsvCase{"EmptyText", "", {}}),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST(SimpleCsvDataLoaderTest, UsesTheGivenColumnSplitter) {
    RecordingLoader loader;
    EXPECT_TRUE(loader.Read("a;b\n1;x,y ; z", ';').succeeded);
    EXPECT_EQ(loader.rows, (std::vector<Row>{{0, {"1", "x,y", "z"}}}));
}

TEST(SimpleCsvDataLoaderTest, ARefusedRowStopsTheLoadAndNamesItsLine) {
    RecordingLoader loader;
    const CsvLoadResult result = loader.Read("id\n1\n\nbad,row\n4");
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.line, 4);
    EXPECT_EQ(result.reason, "row says bad");
    // The rows before the refused one were handed over; the one after never was.
    ASSERT_EQ(loader.rows.size(), 2u);
    EXPECT_EQ(loader.rows.back(), (Row{1, {"bad", "row"}}));
}

TEST(SimpleCsvDataLoaderTest, ARefusalDoesNotLeakIntoTheNextLoad) {
    RecordingLoader loader;
    EXPECT_FALSE(loader.Read("id\nbad").succeeded);
    // The same loader is used again, so the refusal and its reason must have been reset, and the
    // row index starts at 0 once more.
    const CsvLoadResult again = loader.Read("id\n5");
    EXPECT_TRUE(again.succeeded);
    EXPECT_TRUE(again.reason.empty());
    EXPECT_EQ(loader.rows.back(), (Row{0, {"5"}}));
}

}  // namespace
