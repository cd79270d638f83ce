#pragma once
// Runs the game in a window at the display's pace until the player closes it.

#include <string>

#include "app/CommandLine.h"

namespace Platform {
class World;
}

namespace QuiverApp {

// True when a window can be shown here; otherwise why names what is missing.
bool FindDisplay(std::string& why);

// Opens the window and plays; returns the process exit status (2 when no window with a GL ES 3.0
// context can be had, 3 when a requested screenshot could not be saved).
int RunInWindow(Platform::World& world, const Options& options);

}  // namespace QuiverApp
