/*
 * Plays a controller's clips on the bones below the animator's object, moving between states on
 * triggers and at the end of one-shot clips. Each step binds the bones if needed, applies the
 * queued triggers, advances the clip times and the fade, writes the blended pose and then sends
 * the events that were passed. SetTrigger just queues, so the state changes in the next step.
 * Loading a controller resets playback and leaves binding to the next step.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/ComponentType.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"

namespace Platform {
namespace {

// Zero is valid and holds the animation: Step then returns before it moves time.
bool IsValidSpeed(float speed) { return std::isfinite(speed) && speed >= 0; }

}  // namespace

void Animator::Describe(ComponentType<Animator>& type) {
    type.Field("controller", &Animator::_controller);
    type.Field("speed", &Animator::_speed);
}

void Animator::OnCreate() {
    // The speed field can be filled without passing through SetSpeed, so it is checked again here.
    if (!IsValidSpeed(_speed)) {
        Log::Errorf("animator on '{}': speed {} is refused (it must be a finite number of at least 0); 1 is used",
                    GetSceneObject().Name(), _speed);
        _speed = 1;
    }
    // SetTrigger or SetController may have loaded the controller already; loading it again would
    // drop the triggers queued since.
    if (!_loadAttempted) LoadController();
    _system = &AnimationSystem::For(GetWorld());
    _system->Add(*this);
}

void Animator::OnRemoved() {
    if (_system) _system->Remove(*this);
    _system = nullptr;
}

// Restarts from the default state and drops queued triggers, even when the path is the one already
// playing. An empty path leaves the animator playing nothing.
void Animator::SetController(const std::string& path) {
    _controller = path;
    LoadController();
}

void Animator::SetSpeed(float speed) {
    if (!IsValidSpeed(speed)) {
        Log::Errorf("animator on '{}': speed {} is refused (it must be a finite number of at least 0); it stays {}",
                    GetSceneObject().Name(), speed, _speed);
        return;
    }
    _speed = speed;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    // The state is -1 without a controller, so it is an index only while one is loaded. The static
    // string keeps the returned reference valid.
    return _loaded ? _loaded->states[static_cast<std::size_t>(_state)].name : none;
}

void Animator::SetTrigger(const std::string& name) {
    if (!_loadAttempted) LoadController();
    if (!_loaded) {
        Log::Warningf("animator on '{}' has no controller; trigger '{}' is dropped", GetSceneObject().Name(), name);
        return;
    }
    const int trigger = _loaded->FindTrigger(name);
    if (trigger < 0) {
        Log::Warningf("animator on '{}': controller '{}' has no transition for trigger '{}'; it is dropped",
                      GetSceneObject().Name(), _controller, name);
        return;
    }
    if (std::find(_pendingTriggers.begin(), _pendingTriggers.end(), trigger) == _pendingTriggers.end())
        _pendingTriggers.push_back(trigger);
}

void Animator::LoadController() {
    // Set before the outcome is known, so a failed load is not tried and reported again at every
    // step.
    _loadAttempted = true;
    _loaded.reset();
    _bound = false;
    _state = -1;
    _cursor = {};
    _fading = false;
    _fromPlaying = false;
    _pendingTriggers.clear();
    if (_controller.empty()) return;

    InstallAnimationLoaders();
    _loaded = Resources::Load<AnimatorController>(_controller);
    if (!_loaded) {
        // A refused path or a malformed file has been reported with its details already.
        const bool missing =
            ResourcePath::Problem(_controller).empty() &&
            !ResourcePath::Locate(Resources::AssetRoot(), _controller, ResourcePath::TemplateExtensions);
        if (missing)
            Log::Errorf("animator on '{}': no controller at resource path '{}'; it plays nothing",
                        GetSceneObject().Name(), _controller);
        else
            Log::Errorf("animator on '{}': controller '{}' cannot be used; it plays nothing", GetSceneObject().Name(),
                        _controller);
        return;
    }
    _state = _loaded->defaultState;
    // Each trigger is pending at most once, so this much room means setting one never allocates.
    _pendingTriggers.reserve(_loaded->triggers.size());
}

// Looks up the controller's bones and takes their present transforms as the rest pose. After a
// change of controller in mid-motion, that is the pose the old one left behind. The bone and pose
// lists all share the index order of the controller's bones.
void Animator::BindBones() {
    const std::vector<AnimatedBone>& bones = _loaded->bones;
    _bones.assign(bones.size(), Handle<SceneObject>());
    _rest.assign(bones.size(), BonePose{});
    for (std::size_t i = 0; i < bones.size(); ++i) {
        SceneObject* bone = GetSceneObject().Find(bones[i].path);
        if (!bone) {
            Log::Warningf(
                "animator on '{}': controller '{}' moves bone '{}', which is not below the object; its keys are "
                "skipped",
                GetSceneObject().Name(), _controller, bones[i].path);
            // The entry stays a null handle, which ApplyPose passes over, so later bones keep
            // their index.
            continue;
        }
        _bones[i] = bone;
        _rest[i].position = bone->GetTransform().LocalPosition();
        _rest[i].rotation = bone->GetTransform().LocalRotation();
    }
    _pose = _rest;
    _fromPose = _rest;
    _blended = _rest;
    // Room for a few events per step, so a normal frame never grows the list.
    _fired.reserve(16);
    _bound = true;
}

void Animator::Step(float deltaTime) {
    if (!_loadAttempted) LoadController();
    if (!_loaded) {
        _pendingTriggers.clear();
        return;
    }
    if (!_bound) BindBones();
    // Event handlers may replace the controller; the clips the events point into must outlive them.
    const std::shared_ptr<const AnimatorController> playing = _loaded;

    // Runs before the test for elapsed time, so a trigger changes the state even at speed 0; the
    // pose follows once time moves.
    ConsumeTriggers();
    const float delta = deltaTime * _speed;
    if (!(delta > 0)) return;
    _fired.clear();
    Advance(delta);
    // The pose is written before the events go out, so handlers see the bones where this step puts
    // them.
    ApplyPose(EvaluatePose());
    DeliverEvents();
}

// Each trigger is matched against the state the one before it led to, so several can chain in one
// step. One without a transition from that state is dropped, not kept for later.
void Animator::ConsumeTriggers() {
    for (std::size_t i = 0; i < _pendingTriggers.size(); ++i)
        if (const AnimatorTransition* transition = _loaded->FindTransition(_pendingTriggers[i], _state))
            BeginTransition(transition->to, transition->fade);
    _pendingTriggers.clear();
}

void Animator::BeginTransition(int state, float fade) {
    if (fade > 0) {
        if (_fading) {
            // Fading again before the last fade ended: start from the pose reached so far.
            const std::vector<BonePose>& reached = EvaluatePose();
            if (&reached != &_fromPose) std::copy(reached.begin(), reached.end(), _fromPose.begin());
            _fromPlaying = false;
        } else {
            // The outgoing state keeps its own cursor, so its clip plays on beneath the fade.
            _fromState = _state;
            _fromCursor = _cursor;
            _fromPlaying = true;
        }
        _fading = true;
        _fadeTime = fade;
        _fadeElapsed = 0;
    } else {
        _fading = false;
    }
    _state = state;
    _cursor = {};
}

void Animator::Advance(float delta) {
    const AnimatorController& controller = *_loaded;
    if (_fading) {
        if (_fromPlaying)
            ClipPlayback::Skip(*controller.states[static_cast<std::size_t>(_fromState)].clip, _fromCursor, delta);
        _fadeElapsed += delta;
        if (_fadeElapsed >= _fadeTime) _fading = false;
    }
    float remaining = delta;
    // One-shot states may hand over to one another within a step; the bound keeps a loop of tiny
    // one-shot clips from stalling the frame.
    for (int handovers = 0; handovers < ClipPlayback::MaxPassesPerStep; ++handovers) {
        const AnimatorState& state = controller.states[static_cast<std::size_t>(_state)];
        const ClipStepResult step = ClipPlayback::Advance(*state.clip, _cursor, remaining, _fired);
        if (!step.reachedEnd || state.next < 0) return;
        BeginTransition(state.next, state.nextFade);
        // The new state gets the time the old clip did not use. With 0.03 s left in the clip and a
        // step of 0.1 s, 0.07 s remains: the next clip advances by 0.07 s and a fade of 0.2 s
        // starts 0.07 s in.
        remaining = step.leftover;
        if (_fading) {
            _fadeElapsed = remaining;
            if (_fadeElapsed >= _fadeTime) _fading = false;
        }
        if (!(remaining > 0)) return;
    }
}

// Returns a reference to one of the animator's own buffers, which the next call overwrites.
const std::vector<BonePose>& Animator::EvaluatePose() {
    const AnimatorController& controller = *_loaded;
    SampleState(controller.states[static_cast<std::size_t>(_state)], _cursor.time, _rest, _pose);
    if (!_fading) return _pose;
    if (_fromPlaying)
        SampleState(controller.states[static_cast<std::size_t>(_fromState)], _fromCursor.time, _rest, _fromPose);
    // The fade time cannot be zero here, since BeginTransition starts a fade only for a time above
    // zero. At 0.1 s of a 0.4 s fade the share is 0.25.
    BlendPoses(_fromPose, _pose, _fadeElapsed / _fadeTime, _blended);
    return _blended;
}

void Animator::ApplyPose(const std::vector<BonePose>& pose) {
    const std::vector<AnimatedBone>& bones = _loaded->bones;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        SceneObject* bone = _bones[i].Get();
        if (!bone) continue;
        Transform& transform = bone->GetTransform();
        // Unchanged values are not written, so systems following the pose see no change.
        if (bones[i].position && transform.LocalPosition() != pose[i].position)
            transform.SetLocalPosition(pose[i].position);
        if (bones[i].rotation && transform.LocalRotation() != pose[i].rotation)
            transform.SetLocalRotation(pose[i].rotation);
    }
}

// If a handler changes the controller, the remaining events of this step still go out, because
// loading does not clear the fired list.
void Animator::DeliverEvents() {
    const Handle<Animator> self(this);
    for (std::size_t e = 0; e < _fired.size(); ++e) {
        const std::string& name = _fired[e]->name;
        SceneObject& object = GetSceneObject();
        // Index loop: a handler may add components, which hear the rest of the events.
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            if (!component.IsDestroyRequested()) component.OnAnimationEvent(name);
            // A handler may destroy this animator. The handle is tested first, so no member is
            // read once the object is gone.
            if (!self || IsDestroyRequested()) return;
        }
    }
}

}  // namespace Platform
