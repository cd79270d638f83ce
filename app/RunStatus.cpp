#include "app/RunStatus.h"

#include "platform/core/EventLog.h"

namespace QuiverApp {

int StatusAfterRun(const RunOutcome& outcome) {
    // An event log with lines missing must not pass for a whole one; its error line was given
    // when the first write failed.
    if (Platform::EventLog::HasFailed() || !outcome.screenshotsSaved || !outcome.recordingWhole) return RunLostOutput;
    return outcome.errorsLogged > 0 ? RunLoggedError : RunSucceeded;
}

}  // namespace QuiverApp
