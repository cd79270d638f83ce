// The exit status at the end of a run, shared by headless and window runs: a window run cannot
// be closed from a test, so its lost event log lines are caught here, where it gets its status.

#include <gtest/gtest.h>

#include <string>

#include "app/RunStatus.h"
#include "platform/core/EventLog.h"
#include "tests/support/TestSupport.h"

namespace {

using Platform::EventLog;

struct StatusCase {
    const char* name;
    bool logFull;  // the event log goes to /dev/full, where every write fails
    bool screenshotsSaved;
    int status;
};

TEST(RunStatusTest, ARunThatLostOutputEndsWithStatusThree) {
    const StatusCase cases[] = {
        {"everything written", false, true, QuiverApp::RunSucceeded},
        {"a screenshot not saved", false, false, QuiverApp::RunLostOutput},
        {"event log lines lost", true, true, QuiverApp::RunLostOutput},
        {"both lost", true, false, QuiverApp::RunLostOutput},
    };
    for (const StatusCase& c : cases) {
        QuiverTest::TempDataFolder folder;
        QuiverTest::LogCapture log;  // keeps the full disk's error line out of the test output
        ASSERT_TRUE(EventLog::Open(c.logFull ? std::string("/dev/full") : folder.Path() + "/events.jsonl"));
        EventLog::Record("tick");
        EXPECT_EQ(QuiverApp::StatusAfterRun(c.screenshotsSaved), c.status) << c.name;
        EventLog::Close();
    }
}

}  // namespace
