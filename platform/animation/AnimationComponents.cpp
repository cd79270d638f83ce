/*
 * Registers the animator component by name, together with the loaders that its controller path
 * depends on.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/resources/ComponentRegistry.h"

namespace Platform {

void RegisterAnimationComponents() {
    ComponentRegistry::Global().Register<Animator>("Animator");
    // Animator::LoadController calls this too, so repeated calls must stay harmless.
    InstallAnimationLoaders();
}

}  // namespace Platform
