#pragma once
// Runs the game in a window at the display's pace until the player closes it.

#include "app/CommandLine.h"

namespace Platform {
class World;
}

namespace QuiverApp {

class InputRecorder;

// True when a window can be shown here; otherwise says on stderr what is missing and how to run
// headless instead. Asked before the game is set up, so a run that cannot show it stops early.
bool WindowCanOpen();

// Opens the window and plays; returns the process exit status (2 when no window with a GL ES 3.0
// context can be had, said as WindowCanOpen says it, 3 when a requested screenshot could not be
// saved or the event log or the recording lost lines, as a headless run: app/RunStatus.h; an
// error on the log leaves the status alone, the player saw it). recorder: the input recording
// (--record), finished here, or null.
int RunInWindow(Platform::World& world, const Options& options, InputRecorder* recorder);

}  // namespace QuiverApp
