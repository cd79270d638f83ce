#pragma once
// Runs the game with no window at a fixed frame time, fed by an input script.

#include "app/CommandLine.h"

namespace Platform {
class World;
}

namespace QuiverApp {

// Runs the frames the options ask for; returns the process exit status.
int RunHeadless(Platform::World& world, const Options& options);

}  // namespace QuiverApp
