#pragma once
// Registration of the render module's component types with the global ComponentRegistry.

namespace Platform {

// Registers "MeshRenderer", "LineRenderer", "Camera" and "ParticleSystem" with every field
// files may set; called from RegisterEngineComponents (calling again changes nothing).
void RegisterRenderComponents();

}  // namespace Platform
