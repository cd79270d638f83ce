/*
 * Switches a bow's meshes on and off through one renderer group, and does nothing when that handle
 * is empty.
 */
#include "game/ingame/Bow.h"

#include "platform/render/RendererGroup.h"
#include "platform/resources/ComponentType.h"

namespace Project {

void Bow::Describe(Platform::ComponentType<Bow>& type) { type.Field("renderer", &Bow::_renderer); }

void Bow::ShowMesh() {
    if (_renderer) _renderer->SetEnabled(true);
}

void Bow::HideMesh() {
    if (_renderer) _renderer->SetEnabled(false);
}

}  // namespace Project
