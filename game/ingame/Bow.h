#pragma once
// The component on a bow object: a character carries one on its back or in its left hand.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/RendererGroup.h"

namespace Platform {
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class Bow : public Platform::Component {
public:
    // Registers "renderer" for the asset files.
    static void Describe(Platform::ComponentType<Bow>& type);

    // Shows the bow's meshes.
    void ShowMesh();
    // Hides the bow's meshes.
    void HideMesh();

    // The bow's meshes as one switch; null when the template sets none.
    Platform::RendererGroup* Renderer() const { return _renderer.Get(); }

private:
    Platform::Handle<Platform::RendererGroup> _renderer;
};

}  // namespace Project
