#pragma once
// Registration of the render module's component types with the global ComponentRegistry.
//
// The fields files may set (defaults in brackets):
//   MeshRenderer    mesh: box | sphere | capsule | cylinder | cone | plane [box], color [white],
//                   center [0,0,0], size [1,1,1]; shown while "enabled"
//   LineRenderer    positions [none], width [0.1], startColor, endColor [white],
//                   useWorldSpace [true]
//   Camera          fieldOfView (vertical degrees) [60], nearClipPlane [0.3], farClipPlane [1000],
//                   depth [0], backgroundColor
//   ParticleSystem  duration [1], loop [true], playOnActivation [true], rate (per second) [10],
//                   bursts: [{ "time": s, "count": n }] [none], lifetime [1],
//                   lifetimeRandomness (0..1) [0], startSpeed [5], startSpeedRandomness (0..1) [0],
//                   startSize [0.1], endSizeScale [1], startColor, lifeStartColor,
//                   lifeEndColor [white], gravityModifier [0], simulationSpace: local | world
//                   [local], simulationSpeed [1], shape: sphere | cone [sphere],
//                   coneAngle (degrees) [25], shapeRadius [0], maxParticles [100]
// A value out of range in a file is reported when the object is created and replaced by the
// default; a malformed burst fails the file like any other bad field.

namespace Platform {

// Registers "MeshRenderer", "LineRenderer", "Camera" and "ParticleSystem" with every field
// files may set; called from RegisterEngineComponents (calling again changes nothing).
void RegisterRenderComponents();

}  // namespace Platform
