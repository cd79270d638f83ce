#pragma once
// Registration of every component type the game's asset files may name.

namespace Project {

// Registers the engine's, the framework's and the game's component types; call once at start-up
// before the first scene loads (calling again changes nothing).
void RegisterGameComponents();

}  // namespace Project
