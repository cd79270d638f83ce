#pragma once
// The component that plays an animator controller on the bones below its object.
//
// Bones are ordinary transforms found by path below the animator's object, looked up once, at
// the animator's first step after it gets its controller; a path that finds nothing is reported
// once and its keys are skipped. The animator writes only the channels (position, rotation) that
// some clip of its controller keys; a bone or channel that the playing clip does not key goes back
// to the pose it had when the bones were looked up.
//
// Each frame, after the FrameTask steps, the animation system steps every active and enabled
// animator: pending triggers are consumed (in the order asked for; one with no transition from the
// state playing then is dropped), time moves on by the frame's game time times Speed(), the pose
// is written, and then the events passed in this step are delivered to OnAnimationEvent of every
// component of the animator's object (the animator's own object being destroyed stops the
// delivery). A cross-fade blends from the state left, which keeps moving but fires no events,
// into the new one over the fade's seconds of animator time; a transition during a fade starts
// from the pose reached. Speed 0 freezes the pose, fades included (a trigger consumed meanwhile
// changes the state; the pose follows once time moves again). A disabled animator is not stepped
// at all: it keeps its last pose, its state, its time and its pending triggers.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/BonePose.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {

class AnimationSystem;
template <class T>
class ComponentType;

class Animator : public Component {
public:
    // Registers the fields asset files may set: "controller" (resource path) and "speed".
    static void Describe(ComponentType<Animator>& type);

    // Resource path of the controller; "" for none.
    const std::string& Controller() const { return _controller; }
    // Plays the controller at that resource path from its default state on; a missing or malformed
    // file logs an error and leaves the animator without a controller (it then does nothing).
    void SetController(const std::string& path);
    // True when a controller is loaded and playing.
    bool HasController() const { return _loaded != nullptr; }

    // Asks for a trigger, consumed at the animator's next step; asking again before then changes
    // nothing. A name no transition of the controller uses is dropped with a warning.
    void SetTrigger(const std::string& name);

    // Playback speed multiplier, 1 by default; 0 freezes the pose.
    float Speed() const { return _speed; }
    // A negative or non-finite speed is refused with an error; the speed stays.
    void SetSpeed(float speed);

    // The name of the state playing; "" without a controller.
    const std::string& CurrentStateName() const;
    // Seconds into the playing state's clip.
    float StateTime() const { return _cursor.time; }
    // True while a cross-fade into the playing state is under way.
    bool IsInTransition() const { return _fading; }

    // Loads the controller named by the file (if not loaded yet) and joins the world's animation
    // system; a stored negative speed is reported and replaced by 1.
    void OnCreate() override;
    // Leaves the animation system.
    void OnRemoved() override;

private:
    friend class AnimationSystem;

    // One frame of playback: deltaTime is the frame's game time before Speed().
    void Step(float deltaTime);
    void LoadController();
    void BindBones();
    void ConsumeTriggers();
    void BeginTransition(int state, float fade);
    void Advance(float delta);
    const std::vector<BonePose>& EvaluatePose();
    void ApplyPose(const std::vector<BonePose>& pose);
    void DeliverEvents();

    // Fields set from asset files.
    std::string _controller;
    float _speed = 1;

    std::shared_ptr<const AnimatorController> _loaded;
    bool _loadAttempted = false;
    bool _bound = false;
    AnimationSystem* _system = nullptr;

    std::vector<Handle<SceneObject>> _bones;  // one per controller bone; empty where none was found
    std::vector<BonePose> _rest;
    std::vector<BonePose> _pose;      // the playing state, sampled
    std::vector<BonePose> _fromPose;  // the state a fade leaves, or the pose an interrupted fade had reached
    std::vector<BonePose> _blended;

    int _state = -1;
    ClipCursor _cursor;
    int _fromState = -1;
    ClipCursor _fromCursor;
    bool _fromPlaying = false;  // false: _fromPose is a frozen snapshot
    bool _fading = false;
    float _fadeTime = 0;
    float _fadeElapsed = 0;

    std::vector<int> _pendingTriggers;
    std::vector<const AnimationEvent*> _fired;
};

}  // namespace Platform
