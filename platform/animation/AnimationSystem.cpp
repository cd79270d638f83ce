/*
 * Casts each component the stepper hands over to Animator and steps it.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"

namespace Platform {

void AnimationSystem::StepComponent(Component& animator, float deltaTime) {
    static_cast<Animator&>(animator).Step(deltaTime);
}

}  // namespace Platform
