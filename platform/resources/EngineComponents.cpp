#include "platform/resources/EngineComponents.h"

#include "platform/resources/ComponentRegistry.h"

namespace Platform {

void RegisterEngineComponents() {
    [[maybe_unused]] ComponentRegistry& registry = ComponentRegistry::Global();
    // Each platform module adds its types here as it gains them (renderers, colliders, audio
    // sources, UI elements), e.g. registry.Register<MeshRenderer>("MeshRenderer").
}

}  // namespace Platform
