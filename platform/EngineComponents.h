#pragma once
// Registration of the engine's own component types with the global ComponentRegistry.

namespace Platform {

// Registers every component type of the platform layer that asset files may name; call once at
// start-up before any scene or template loads (calling again changes nothing).
void RegisterEngineComponents();

}  // namespace Platform
