#pragma once
// How RigidBody::AddForce applies its vector.

namespace Platform {

enum class ForceMode {
    Force,    // a force in newtons, acting over the next physics step
    Impulse,  // an instant change of momentum (newton-seconds): velocity changes by impulse / mass at once
};

}  // namespace Platform
