#include "platform/EngineComponents.h"

#include "platform/animation/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace Platform {

void RegisterEngineComponents() {
    // Each platform module registers its own types (RegisterAnimationComponents, ...); a new
    // module with components adds its call here.
    RegisterAnimationComponents();
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
}

}  // namespace Platform
