#pragma once
// Set-only-if-different helpers for active and enabled flags, and a recursive layer setter.
// Layouts and pooled objects are switched through SetActiveSafe so that objects already in the
// wanted state see no activation or deactivation at all.

namespace Platform {
class Component;
class SceneObject;
}  // namespace Platform

namespace Orvik {

// Calls SetActive only when the object's own flag differs; the parents' flags are not consulted.
void SetActiveSafe(Platform::SceneObject& object, bool isActive);

// Calls SetEnabled only when the component's flag differs.
void EnableSafe(Platform::Component& component, bool enabled);

// Gives the object and everything below it, inactive objects included, the layer (pre-order).
// A layer outside 0..31 is refused with one error and changes nothing.
void SetLayerRecursively(Platform::SceneObject& object, int layer);

}  // namespace Orvik
