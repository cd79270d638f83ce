#pragma once
// A look at one stage without playing it, for level designers and the docs' screenshots: the
// component places the player and a stage template at the world origin the way the in-game
// scene does, initialises both, and can start one group's shots at once.
//
//   quiver --headless --scene StagePreview --frames 90 --screenshot 90:stage.png

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace Platform {
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class StagePreview : public Platform::Component {
public:
    // Registers "stageId", "shootGroup" and "timeScale" for the asset files.
    static void Describe(Platform::ComponentType<StagePreview>& type);

    // Places and initialises the player and the stage; starts the group's shots when one is set.
    void OnFirstFrame() override;

private:
    int _stageId = 1;      // the stage template's number
    int _shootGroup = 0;   // the group that shoots at once; 0 for none
    float _timeScale = 1;  // the local time scale handed to the stage
};

// Holds an animated object (a character, a hand) in one moment of one of its motions: fires the
// trigger on the target's animator at the first frame and freezes it once the motion has played
// `time` seconds. The target's rigid bodies are made kinematic so nothing but the animation
// moves them.
class PoseHold : public Platform::Component {
public:
    // Registers "target" (the animated object), "trigger", "time" and "weapons" ("hands": bow and arrow in hand,
    // "back": the bow on the back, "": none) for the asset files.
    static void Describe(Platform::ComponentType<PoseHold>& type);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Platform::Handle<Platform::SceneObject> _target;
    std::string _trigger;
    float _time = 0;
    std::string _weapons;
    bool _held = false;
};

}  // namespace Project
