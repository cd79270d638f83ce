#pragma once
// A pose frozen for looking at: the key-pose gallery (PoseGallery scene) holds each motion of
// the characters and hands at its telling moment.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace Platform {
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

// Holds an animated object (a character, a hand) in one moment of one of its motions: fires the
// trigger on the target's animator at the first frame and freezes it once the motion has played
// `time` seconds. The target's rigid bodies are made kinematic so nothing but the animation
// moves them.
class PoseHold : public Platform::Component {
public:
    // Registers "target" (the animated object), "trigger", "time" and "weapons" ("hands": bow and arrow in hand,
    // "back": the bow on the back, "": none) for the asset files.
    static void Describe(Platform::ComponentType<PoseHold>& type);

    // Makes the target's bodies kinematic, gives it its weapons and fires the trigger.
    void OnFirstFrame() override;
    // Freezes the animator once the motion has reached `time` (within a frame).
    void OnFrame() override;

private:
    Platform::Handle<Platform::SceneObject> _target;
    std::string _trigger;
    float _time = 0;
    std::string _weapons;
    bool _held = false;
};

}  // namespace Project
