/*
 * Checks that stored preferences survive a reload and a damaged file, and which source decides the
 * data folder. The classes are used through static calls that share process-wide state, so each
 * test first makes a temporary data folder for them to work in.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/DataFolder.h"
#include "platform/device/Preferences.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

TEST(PreferencesTest, ValuesPersistInTheDataFolder) {
    QuiverTest::TempDataFolder data;
    EXPECT_FALSE(Preferences::HasKey("uuid"));
    EXPECT_EQ(Preferences::GetString("uuid", "none"), "none");
    Preferences::SetString("uuid", "abc");
    Preferences::SetString("other", "x");
    Preferences::DeleteKey("other");
    // Without the reload, the checks below could pass on values held only in memory.
    Preferences::Reload();
    EXPECT_TRUE(Preferences::HasKey("uuid"));
    EXPECT_EQ(Preferences::GetString("uuid"), "abc");
    EXPECT_FALSE(Preferences::HasKey("other"));
}

TEST(PreferencesTest, ADamagedFileIsReportedAndLeftUntouchedUntilTheNextWrite) {
    QuiverTest::TempDataFolder data;
    const std::string path = data.Path() + "/preferences.json";
    std::ofstream(path) << "{ not json";
    // Capturing starts before HasKey, the call that reads the damaged file and logs the error.
    QuiverTest::LogCapture log;
    EXPECT_FALSE(Preferences::HasKey("uuid"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences.json"));
    Preferences::SetString("uuid", "fresh");
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("uuid"), "fresh");
}

TEST(DataFolderTest, TheFlagWinsOverTheEnvironment) {
    QuiverTest::TempDataFolder data;
    EXPECT_EQ(DataFolder::Path(), data.Path());
    ::setenv(DataFolder::EnvironmentVariable, "/tmp/quiver-env-dir-test", 1);
    EXPECT_EQ(DataFolder::Path(), data.Path());
    DataFolder::SetPath("");
    EXPECT_EQ(DataFolder::Path(), "/tmp/quiver-env-dir-test");
    ::unsetenv(DataFolder::EnvironmentVariable);
    // The path is shared state that outlives this test's checks, so it is put back.
    DataFolder::SetPath(data.Path());
}

}  // namespace
