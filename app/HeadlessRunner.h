#pragma once
// Runs the game with no window at a fixed frame time, fed by an input script.

#include "app/CommandLine.h"

namespace Platform {
class World;
}

namespace QuiverApp {

class InputRecorder;
class InputScript;

// Runs the frames the options ask for, saving the requested screenshots; returns the process
// exit status (app/RunStatus.h: 3 when screenshots were asked for and cannot be drawn or saved,
// or when the event log or the recording could not be written whole; 4 when an error was
// logged). script: the input script (--input, loaded and applied to options: app/Replay.h), whose
// recorded frame times and screen sizes the frames follow, or null; recorder: the input recording
// (--record), finished here, or null.
int RunHeadless(Platform::World& world, const Options& options, InputScript* script, InputRecorder* recorder);

}  // namespace QuiverApp
