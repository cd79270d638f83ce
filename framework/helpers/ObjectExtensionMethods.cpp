/*
 * Compares a flag with its current value before writing it, and sets a layer on a whole subtree by
 * recursion after one range check.
 */
#include "framework/helpers/ObjectExtensionMethods.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Orvik {

namespace {

// Does not check the layer itself, so callers must have validated it; recursion goes one call
// deeper per level of children.
void ApplyLayer(Platform::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ApplyLayer(object.Child(i), layer);
}

}  // namespace

void SetActiveSafe(Platform::SceneObject& object, bool isActive) {
    // An object switched on under an inactive parent already counts as active here and gets no
    // call.
    if (object.ActiveSelf() != isActive) object.SetActive(isActive);
}

void EnableSafe(Platform::Component& component, bool enabled) {
    if (component.Enabled() != enabled) component.SetEnabled(enabled);
}

void SetLayerRecursively(Platform::SceneObject& object, int layer) {
    // Checked once here so a bad number gives one error instead of one per object below.
    if (layer < 0 || layer >= Platform::SceneObject::LayerCount) {
        Platform::Log::Errorf("layer {} for '{}' and its children is outside 0..31; no layer changed", layer,
                              object.Name());
        return;
    }
    ApplyLayer(object, layer);
}

}  // namespace Orvik
