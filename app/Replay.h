#pragma once
// A recording given to --input replays the run it was made of: what its header and lines say
// (the seed, the first stage, each frame's time step, the screen's size, the number of frames)
// takes the place of the flags that would say it, and a flag that says otherwise is refused.

#include <string>

#include "app/CommandLine.h"
#include "app/InputScript.h"

namespace Platform {
class World;
}

namespace QuiverApp {

// Fills in options from the recording: the seed and the stage when no flag gives them, and the
// frame count when --frames does not. False with error filled in (one line naming the flag and
// the recording) when --seed, --stage, --dt or --size gives another value than the recording's
// (a recording with several frame times or sizes takes none). A build other than
// this one's is said on the log as a warning: the replay may then differ.
bool ApplyRecording(const InputScript& script, Options& options, std::string& error);

// The header a recording of this run starts with, once the game is set up: this build, the seed
// in force and the stage the player's data holds.
RecordingHeader HeaderOfThisRun(const Options& options);

}  // namespace QuiverApp
