#pragma once
// Runs the game in a window at the display's pace until the player closes it.

#include "app/CommandLine.h"

namespace Platform {
class World;
}

namespace QuiverApp {

// Opens the window and plays; returns the process exit status (2 when no window can be had).
int RunInWindow(Platform::World& world, const Options& options);

}  // namespace QuiverApp
