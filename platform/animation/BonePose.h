#pragma once
// The local pose of every bone an animator drives, sampled from clips and blended for
// cross-fades. Buffers are sized once when the animator binds its bones, so sampling and
// blending allocate nothing.

#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Math.h"

namespace Platform {

// One bone's local position and rotation.
struct BonePose {
    // Local position.
    Vec3 position{0, 0, 0};
    // Local rotation.
    Quat rotation{1, 0, 0, 0};
};

// out := the pose of state at time: rest for every bone, then the keys of the state's clip on top
// (a bone or channel the clip does not key stays at rest). All buffers have one entry per bone
// of the controller.
void SampleState(const AnimatorState& state, float time, const std::vector<BonePose>& rest, std::vector<BonePose>& out);
// out := from blended towards to by weight (0: from, 1: to); positions linearly, rotations along
// the shorter arc.
void BlendPoses(const std::vector<BonePose>& from, const std::vector<BonePose>& to, float weight,
                std::vector<BonePose>& out);

}  // namespace Platform
