#pragma once
// Runs the game with no window at a fixed frame time, fed by an input script.

#include "app/CommandLine.h"

namespace Platform {
class World;
}

namespace QuiverApp {

// Runs the frames the options ask for, saving the requested screenshots; returns the process
// exit status (3 when screenshots were asked for and cannot be drawn or saved, or when the event
// log could not be written whole).
int RunHeadless(Platform::World& world, const Options& options);

}  // namespace QuiverApp
