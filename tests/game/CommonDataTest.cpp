/*
 * Follows play data between CommonData and SaveStore: construction sets values in memory,
 * LoadPlayData replaces them from the store or from load defaults, the setters change memory, and
 * SavePlayData writes to disk. The tests put good, damaged, duplicate or no entries in the store,
 * then compare what CommonData reports, what is logged and what the file holds. The integer list
 * helpers are tested directly against SaveStore. The store and the asset root are reached through
 * static calls, so the fixture must put them in order around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/CommonData.h"
#include "platform/resources/Resources.h"
#include "storage/FileManager.h"
#include "storage/SaveStore.h"
#include "tests/storage/SaveStoreTestSupport.h"
#include "tests/support/RunningGame.h"

namespace Project {

// The list helpers are private: the game does not use them, but they must work when it does.
struct CommonDataCsvAccess {
    // Reaches a private member, so CommonData has to befriend this struct by its name in namespace
    // Project. Moved into the unnamed namespace below, it would be a different type without that
    // access.
    static std::vector<int> Get(const std::string& key, const std::vector<int>& defaultValue) {
        return CommonData::GetSaveStoreCsv(key, defaultValue);
    }
    static void Set(const std::string& key, const std::vector<int>& list) { CommonData::SetSaveStoreCsv(key, list); }
};

}  // namespace Project

namespace {

using Platform::LogLevel;
using Project::CommonData;
using Project::CommonDataCsvAccess;
using namespace StorageTest;
namespace fs = std::filesystem;

// Construction of CommonData reads the stage table, so the asset root must be set before a test
// body runs. It is static state, which is why the destructor sets it again rather than leaving
// this test's root to the next.
class CommonDataTest : public SaveStoreFixture {
protected:
    CommonDataTest() { Platform::Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR); }
    ~CommonDataTest() override { Platform::Resources::SetAssetRoot(""); }
};

TEST_F(CommonDataTest, ConstructionGivesTheDefaultsAndReadsTheStageTable) {
    // Built without LoadPlayData, so these are the constructor's values: vibration off and stage
    // 0. They differ from the load defaults, vibration on and stage 1.
    const CommonData data;
    EXPECT_TRUE(data.IsSoundOn());
    EXPECT_FALSE(data.IsVibrationOn());
    EXPECT_EQ(data.StageId(), 0);
    ASSERT_NE(data.StageDataLoader(), nullptr);
    EXPECT_EQ(data.StageDataLoader()->Count(), 8u);
    ASSERT_NE(data.StageDataLoader()->Get(3), nullptr);
    EXPECT_EQ(data.StageDataLoader()->Get(3)->id, 3);
}

TEST_F(CommonDataTest, AMissingOrBrokenStageTableIsLoggedAndPlayGoesOnWithWhatWasRead) {
    const std::string assets = folder.Path() + "/assets";
    const std::string table = assets + "/resources/Common/Data/StageData";
    Platform::Resources::SetAssetRoot(assets);
    {
        // The assets folder does not exist yet. The loader is still created, with no rows, so
        // callers need no null check for a missing table.
        const CommonData data;
        EXPECT_EQ(data.StageDataLoader()->Count(), 0u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Common/Data/StageData/StageData"));
    }

    fs::create_directories(table);
    std::ofstream(table + "/StageData.csv") << "id,name\n1,A\n2,B\nthree,C\n4,D\n";
    // The same resource path was already asked for under this root; clearing the cache makes the
    // next construction look at the disk again.
    Platform::Resources::ClearCache();
    log.Clear();
    const CommonData data;
    EXPECT_EQ(data.StageDataLoader()->Count(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 4"));
}

TEST_F(CommonDataTest, AFreshInstallLoadsSoundAndVibrationOnAndStageOne) {
    CommonData data;
    data.LoadPlayData();
    EXPECT_TRUE(data.IsSoundOn());
    EXPECT_TRUE(data.IsVibrationOn());
    EXPECT_EQ(data.StageId(), 1);
    EXPECT_FALSE(fs::exists(StorePath())) << "loading writes nothing";
}

TEST_F(CommonDataTest, SavedPlayDataComesBackAfterARestart) {
    {
        CommonData data;
        data.LoadPlayData();
        data.SetStageId(5);
        data.SetIsSoundOn(false);
        EXPECT_FALSE(data.IsTutorialDone()) << "a fresh install has not caught yet";
        data.SetIsTutorialDone(true);
        data.SavePlayData();
    }
    // SavePlayData writes all four keys, including vibration, which this test never set, and
    // stores switches as 0 or 1.
    EXPECT_EQ(EntriesOnDisk(),
              (Entries{{"isSoundOn", "0"}, {"isVibrationOn", "1"}, {"stageId", "5"}, {"tutorialDone", "1"}}));

    Restart();
    CommonData data;
    data.LoadPlayData();
    EXPECT_EQ(data.StageId(), 5);
    EXPECT_FALSE(data.IsSoundOn());
    EXPECT_TRUE(data.IsVibrationOn());
    EXPECT_TRUE(data.IsTutorialDone());
    EXPECT_FALSE(data.ShouldTeachAgain()) << "kept for the run only";
}

TEST_F(CommonDataTest, AnyStoredSwitchOtherThanZeroReadsAsOnAndIsSavedAsOne) {
    // Loading reduces a switch to true or false, so the 7 and the -1 are not kept by the next
    // save. The absent tutorialDone reads as false and is written out as 0.
    WriteStore(StorePath(), {{"isSoundOn", "7"}, {"isVibrationOn", "-1"}, {"stageId", "3"}});
    CommonData data;
    data.LoadPlayData();
    EXPECT_TRUE(data.IsSoundOn());
    EXPECT_TRUE(data.IsVibrationOn());
    data.SavePlayData();
    EXPECT_EQ(EntriesOnDisk(),
              (Entries{{"isSoundOn", "1"}, {"isVibrationOn", "1"}, {"stageId", "3"}, {"tutorialDone", "0"}}));
}

TEST_F(CommonDataTest, AChangeWithoutSavePlayDataIsLostEvenAcrossAPause) {
    {
        // The setters touch only the CommonData object. If they also wrote to the store, a pause
        // that flushes it could carry stage 4 over the restart; stage 1 afterwards shows that
        // nothing was carried.
        QuiverTest::RunningGame game;
        CommonData data;
        data.LoadPlayData();
        data.SetIsSoundOn(false);
        data.SetStageId(4);
        game.Pause(true);
        game.Pause(false);
    }
    Restart();
    CommonData data;
    data.LoadPlayData();
    EXPECT_TRUE(data.IsSoundOn());
    EXPECT_EQ(data.StageId(), 1);
}

TEST_F(CommonDataTest, AStoredValueThatIsNoNumberReadsAsItsDefault) {
    // Each key falls back on its own: the valid "0" still turns sound off although both other
    // entries are damaged.
    WriteStore(StorePath(), {{"isSoundOn", "0"}, {"isVibrationOn", "off"}, {"stageId", "two"}});
    CommonData data;
    EXPECT_NO_THROW(data.LoadPlayData());
    EXPECT_FALSE(data.IsSoundOn());
    EXPECT_TRUE(data.IsVibrationOn());
    EXPECT_EQ(data.StageId(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"stageId\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"isVibrationOn\""));
}

// A hand-edited or foreign file with the stage twice: the first entry is the one played.
TEST_F(CommonDataTest, AStageStoredTwicePlaysTheFirstWithAWarningNamingTheKey) {
    // Two records as a flat run of key, value, key, value, so both stageId entries reach the file.
    WriteRecords(StorePath(), 2, {"stageId", "5", "stageId", "2"});
    CommonData data;
    data.LoadPlayData();
    EXPECT_EQ(data.StageId(), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "holds the key \"stageId\" more than once"));
}

TEST_F(CommonDataTest, AStoredStageBelowOneIsPlayedAsStageOneWithOneWarning) {
    // The last value is the smallest 32-bit int: it still parses, so it must take the below-1
    // warning path and not the error path for text that is no number.
    for (const char* stored : {"0", "-5", "-2147483648"}) {
        SCOPED_TRACE(stored);
        SaveStore::ResetForTests();
        WriteStore(StorePath(), {{"stageId", stored}});
        // The log keeps growing over the three passes, so each pass counts from its own start.
        const int warningsBefore = log.Count(LogLevel::Warning);
        CommonData data;
        // Loaded at start-up and again at every scene change: one warning.
        for (int load = 0; load < 3; ++load) data.LoadPlayData();
        EXPECT_EQ(data.StageId(), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), warningsBefore + 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"stageId\" ") + stored + " is below 1"));
    }
}

TEST_F(CommonDataTest, ADamagedEntryIsReportedOnceAcrossLoadsAndAgainAfterAMend) {
    WriteStore(StorePath(), {{"stageId", "two"}});
    CommonData data;
    // Loaded at start-up and again at every scene change.
    for (int load = 0; load < 3; ++load) data.LoadPlayData();
    // Errors count once per spell of damage, not per load: three loads of "two" give 1, the load
    // of the mended 4 adds none, and "four" brings the total to 2.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one damaged entry, one line";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"stageId\""));

    SaveStore::SetInt("stageId", 4);  // mended
    data.LoadPlayData();
    EXPECT_EQ(data.StageId(), 4);
    SaveStore::SetString("stageId", "four");  // damaged again: news again
    data.LoadPlayData();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(CommonDataTest, AFailedSaveIsLoggedAndTheNextSaveWritesIt) {
    CommonData data;
    data.LoadPlayData();
    data.SetStageId(6);
    // The fault stops one save only. CommonData keeps stage 6 in memory, so the second
    // SavePlayData succeeds without the value being set again.
    Talvo::Engine::FileManager::SetWriteFaultAfter(2);
    EXPECT_NO_THROW(data.SavePlayData());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "play data not saved"));
    EXPECT_FALSE(fs::exists(StorePath()));
    data.SavePlayData();
    EXPECT_EQ(EntriesOnDisk(),
              (Entries{{"isSoundOn", "1"}, {"isVibrationOn", "1"}, {"stageId", "6"}, {"tutorialDone", "0"}}));
}

TEST_F(CommonDataTest, IntegerListsAreStoredAsCommaSeparatedText) {
    CommonDataCsvAccess::Set("list", {3, 1, 2});
    EXPECT_EQ(SaveStore::GetString("list"), "3,1,2");
    // The default {9} differs from the stored list, so a silent fallback would show.
    EXPECT_EQ(CommonDataCsvAccess::Get("list", {9}), (std::vector<int>{3, 1, 2}));

    CommonDataCsvAccess::Set("negative", {-4, 0});
    EXPECT_EQ(SaveStore::GetString("negative"), "-4,0");
    CommonDataCsvAccess::Set("empty", {});
    EXPECT_EQ(SaveStore::GetString("empty"), "");
}

TEST_F(CommonDataTest, AStoredListReadsBackOrGivesTheDefault) {
    const std::vector<int> fallback = {9, 9};
    struct Case {
        std::string text;
        std::vector<int> expected;
    };
    // One bad element rejects the whole list: "3,x,2" gives {9, 9}, not {3, 2}. Blanks around a
    // number and a single leading plus are accepted; an empty element, a fraction, a double sign
    // or a number too large for int is not.
    const Case cases[] = {
        {"3,1,2", {3, 1, 2}},
        {" 4 , -5,+6\t", {4, -5, 6}},
        {"7", {7}},
        {"3,x,2", fallback},
        {"", fallback},  // an empty list written comes back as the default
        {"1,,2", fallback},
        {"1,2,", fallback},
        {"1.5", fallback},
        {"+-1", fallback},
        {"99999999999", fallback},
    };
    for (const Case& c : cases) {
        SaveStore::SetString("list", c.text);
        EXPECT_EQ(CommonDataCsvAccess::Get("list", fallback), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(CommonDataCsvAccess::Get("missing", fallback), fallback);
}

}  // namespace
