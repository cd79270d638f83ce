/*
 * Linear lookups over a controller's states, triggers and transitions, plus the pass that merges
 * the bones of its clips into one list. IndexBones has to run once the clips are set, because
 * SampleState uses trackBones to find where a track writes.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

namespace Platform {

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindTrigger(std::string_view name) const {
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i] == name) return static_cast<int>(i);
    return -1;
}

const AnimatorTransition* AnimatorController::FindTransition(int trigger, int state) const {
    for (const AnimatorTransition& transition : transitions) {
        if (transition.trigger != trigger) continue;
        // The first match wins, so a transition with an empty from hides later ones for the same
        // trigger.
        if (transition.from.empty() ||
            std::find(transition.from.begin(), transition.from.end(), state) != transition.from.end())
            return &transition;
    }
    return nullptr;
}

void AnimatorController::IndexBones() {
    bones.clear();
    for (AnimatorState& state : states) {
        state.trackBones.clear();
        if (!state.clip) continue;
        for (const BoneTrack& track : state.clip->tracks) {
            auto found =
                std::find_if(bones.begin(), bones.end(), [&](const AnimatedBone& b) { return b.path == track.bone; });
            if (found == bones.end()) found = bones.insert(bones.end(), AnimatedBone{track.bone});
            found->position = found->position || !track.positions.empty();
            found->rotation = found->rotation || !track.rotations.empty();
            // Stored as an index, since bones may reallocate while it grows. One clip keying Hip
            // and Arm and a next one keying Arm give {0, 1} and {1}.
            state.trackBones.push_back(static_cast<std::size_t>(found - bones.begin()));
        }
    }
}

}  // namespace Platform
