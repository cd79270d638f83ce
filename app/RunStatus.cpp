#include "app/RunStatus.h"

#include "platform/core/EventLog.h"

namespace QuiverApp {

int StatusAfterRun(bool screenshotsSaved) {
    // An event log with lines missing must not pass for a whole one; its error line was given
    // when the first write failed.
    if (Platform::EventLog::HasFailed()) return RunLostOutput;
    return screenshotsSaved ? RunSucceeded : RunLostOutput;
}

}  // namespace QuiverApp
