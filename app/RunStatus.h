#pragma once
// The exit status a run ends with once its frames are over. Lost output fails a headless run and
// a window run alike; an error on the log fails only a headless run (a window shows the problem
// to the person playing, who keeps playing).

#include <cstddef>

namespace QuiverApp {

// Exit status of a run that played to its end.
constexpr int RunSucceeded = 0;
// Exit status of a run that played to its end but lost output it was asked for.
constexpr int RunLostOutput = 3;
// Exit status of a headless run that played to its end with an error on the log (a data file
// that failed to load, a save that could not be written) and lost no output.
constexpr int RunLoggedError = 4;

// What a run has to say about itself when its frames are over.
struct RunOutcome {
    bool screenshotsSaved = true;  // every requested screenshot was written
    bool recordingWhole = true;    // the input recording (--record), if any, has every line
    std::size_t errorsLogged = 0;  // errors on the log; counted only for a headless run
};

// RunLostOutput when a requested screenshot was not saved, the event log or the input recording
// has lines missing (each already reported on its own line when it failed); else RunLoggedError
// when errors were logged; else RunSucceeded.
int StatusAfterRun(const RunOutcome& outcome);

}  // namespace QuiverApp
