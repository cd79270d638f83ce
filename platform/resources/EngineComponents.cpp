#include "platform/resources/EngineComponents.h"

#include "platform/animation/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/UiComponents.h"

namespace Platform {

void RegisterEngineComponents() {
    [[maybe_unused]] ComponentRegistry& registry = ComponentRegistry::Global();
    RegisterAnimationComponents();
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    // Each platform module adds its types here as it gains them (renderers, colliders, audio
    // sources, UI elements), e.g. registry.Register<MeshRenderer>("MeshRenderer").
}

}  // namespace Platform
