#pragma once
// The exit status a run ends with once its frames are over, the same for a headless run and a
// window run: a run that lost something it was asked to write must not pass for a good one.

namespace QuiverApp {

// Exit status of a run that played to its end.
constexpr int RunSucceeded = 0;
// Exit status of a run that played to its end but lost output it was asked for.
constexpr int RunLostOutput = 3;

// RunLostOutput when a requested screenshot was not saved or the event log has lines missing
// (each already reported on its own line when it failed), else RunSucceeded.
int StatusAfterRun(bool screenshotsSaved);

}  // namespace QuiverApp
