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
    bool recordingWhole;
    std::size_t errorsLogged;
    int status;
};

TEST(RunStatusTest, LostOutputIsStatusThreeAndAnErrorOnTheLogStatusFour) {
    const StatusCase cases[] = {
        {"everything written", false, true, true, 0, QuiverApp::RunSucceeded},
        {"a screenshot not saved", false, false, true, 0, QuiverApp::RunLostOutput},
        {"event log lines lost", true, true, true, 0, QuiverApp::RunLostOutput},
        {"recording lines lost", false, true, false, 0, QuiverApp::RunLostOutput},
        {"both lost", true, false, true, 0, QuiverApp::RunLostOutput},
        {"an error logged", false, true, true, 1, QuiverApp::RunLoggedError},
        // Lost output logs its own error: the more telling status wins.
        {"lost output and its error", false, true, false, 1, QuiverApp::RunLostOutput},
    };
    for (const StatusCase& c : cases) {
        QuiverTest::TempDataFolder folder;
        QuiverTest::LogCapture log;  // keeps the full disk's error line out of the test output
        ASSERT_TRUE(EventLog::Open(c.logFull ? std::string("/dev/full") : folder.Path() + "/events.jsonl"));
        EventLog::Record("tick");
        QuiverApp::RunOutcome outcome;
        outcome.screenshotsSaved = c.screenshotsSaved;
        outcome.recordingWhole = c.recordingWhole;
        outcome.errorsLogged = c.errorsLogged;
        EXPECT_EQ(QuiverApp::StatusAfterRun(outcome), c.status) << c.name;
        EventLog::Close();
    }
}

}  // namespace
