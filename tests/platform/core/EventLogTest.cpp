// The event log on a disk that fills up: the failure is reported once, with its reason, and the
// log says it is incomplete instead of passing for a whole one.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/EventLog.h"
#include "tests/support/TestSupport.h"

namespace {

using Platform::EventLog;
using Platform::LogLevel;

TEST(EventLogTest, AFullDiskIsReportedOnceWithItsReason) {
    QuiverTest::LogCapture log;
    ASSERT_TRUE(EventLog::Open("/dev/full"));  // opens fine; every write fails with ENOSPC
    EXPECT_FALSE(EventLog::HasFailed());
    for (int i = 0; i < 3; ++i) EventLog::Record("tick", {{"i", i}});
    EXPECT_TRUE(EventLog::HasFailed());
    EXPECT_EQ(EventLog::Failure(),
              "event log '/dev/full' cannot be written: No space left on device; the lines from here on are lost");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EventLog::Close();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "closing reports nothing new";

    // A new log starts clean.
    QuiverTest::TempDataFolder folder;
    ASSERT_TRUE(EventLog::Open(folder.Path() + "/events.jsonl"));
    EventLog::Record("tick");
    EXPECT_FALSE(EventLog::HasFailed());
    EventLog::Close();
}

TEST(EventLogTest, ALogThatOutgrowsTheDiskStopsAndSaysSo) {
    QuiverTest::TempDataFolder folder;
    QuiverTest::LogCapture log;
    const std::string path = folder.Path() + "/events.jsonl";
    ASSERT_TRUE(EventLog::Open(path));
    {
        const QuiverTest::ScopedFileSizeLimit full(4096);
        // 200 lines of some 40 bytes each pass 4096 bytes about half way.
        for (int i = 0; i < 200; ++i) EventLog::Record("tick", {{"i", i}});
    }
    EXPECT_TRUE(EventLog::HasFailed());
    EXPECT_NE(EventLog::Failure().find("File too large"), std::string::npos) << EventLog::Failure();
    EventLog::Close();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(EventLogTest, AFileThatCannotBeOpenedSaysWhy) {
    QuiverTest::LogCapture log;
    EXPECT_FALSE(EventLog::Open("/nonexistent-folder/events.jsonl"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "event log '/nonexistent-folder/events.jsonl' cannot be opened for writing: No such file "
                             "or directory"));
}

}  // namespace
