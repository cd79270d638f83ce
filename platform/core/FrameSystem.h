#pragma once
// A subsystem the world steps at a fixed point of every frame (physics, animation, rendering).

namespace Platform {

class SceneObject;

enum class FrameStage {
    Input,      // before scene operations: the window's events
    Physics,    // once per fixed step, after OnPhysicsStep
    Animation,  // after FrameTask steps
    Render,     // last, before end-of-frame destruction
};

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Called once per frame at its stage, or once per fixed step for Physics.
    virtual void Step(float deltaTime) = 0;
    // An object became active or inactive in the hierarchy.
    virtual void OnObjectActivation(SceneObject& /*object*/, bool /*active*/) {}
    // An object is about to be destroyed.
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
};

}  // namespace Platform
