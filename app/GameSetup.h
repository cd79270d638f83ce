#pragma once
// What every way of running the game shares: folders, component types, scenes, the first scene.

#include <string>

#include "app/CommandLine.h"

namespace Platform {
class World;
}

namespace QuiverApp {

// Points the data and asset folders where the options say, registers the component types, reads
// the scene list and opens its first scene. False with error filled in when the game cannot start.
bool SetUpGame(Platform::World& world, const Options& options, std::string& error);

}  // namespace QuiverApp
