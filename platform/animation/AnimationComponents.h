#pragma once
// Registration of the animation module's component types with the global ComponentRegistry.

namespace Platform {

// Registers "Animator" (fields "controller" and "speed"; "enabled" as for every component) so
// scene and template files can name it, and the clip and controller loaders; call at start-up
// before any file loads (calling again changes nothing).
void RegisterAnimationComponents();

}  // namespace Platform
