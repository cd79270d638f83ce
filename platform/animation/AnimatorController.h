#pragma once
// An animator's state machine, loaded from a controller file: states that play clips, a default
// state, transitions fired by named triggers, and the way back from one-shot clips.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace Platform {

// A transform some clip of the controller moves, and which of its channels are moved.
struct AnimatedBone {
    // Below the animator's object, as in the clips.
    std::string path;
    // Some clip keys the bone's position.
    bool position = false;
    // Some clip keys the bone's rotation.
    bool rotation = false;
};

// A state of the machine: the clip it plays and where a one-shot clip leads.
struct AnimatorState {
    // Unique within the controller; what CurrentStateName() answers.
    std::string name;
    // Resource path of the clip.
    std::string clipPath;
    // Never null in a loaded controller.
    std::shared_ptr<const AnimationClip> clip;
    // For each track of the clip, its index in the controller's bones.
    std::vector<std::size_t> trackBones;
    // The state entered when this one-shot clip ends, or -1: hold the last frame.
    int next = -1;
    // Cross-fade seconds into next.
    float nextFade = 0;
};

// A way from some states (or any) to another, fired by a trigger.
struct AnimatorTransition {
    // Index into the controller's triggers.
    int trigger = -1;
    // States it may leave; empty: any state.
    std::vector<int> from;
    // The state entered.
    int to = 0;
    // Cross-fade seconds.
    float fade = 0;
};

// A loaded controller file, shared by every animator that plays it.
struct AnimatorController {
    // The file the controller was read from, for messages.
    std::string source;
    // At least one.
    std::vector<AnimatorState> states;
    // The state an animator starts in.
    int defaultState = 0;
    // Every trigger name some transition uses, each once.
    std::vector<std::string> triggers;
    // In file order, which is also the order they are tried in.
    std::vector<AnimatorTransition> transitions;
    // Every bone any state's clip moves, each once.
    std::vector<AnimatedBone> bones;

    // Index of the state of that name, or -1.
    int FindState(std::string_view name) const;
    // Index of the trigger of that name, or -1.
    int FindTrigger(std::string_view name) const;
    // The first transition for trigger that may leave state, or null.
    const AnimatorTransition* FindTransition(int trigger, int state) const;
    // Fills bones and every state's trackBones from the states' clips.
    void IndexBones();
};

}  // namespace Platform
