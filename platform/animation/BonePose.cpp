/*
 * Builds a pose from one state's clip and mixes two poses for a cross-fade. Both functions write
 * into buffers the caller has already sized and do not resize them.
 */
#include "platform/animation/BonePose.h"

#include <algorithm>

namespace Platform {

void SampleState(const AnimatorState& state, float time, const std::vector<BonePose>& rest,
                 std::vector<BonePose>& out) {
    // Starting from rest clears what an earlier sample left in channels this clip does not key.
    std::copy(rest.begin(), rest.end(), out.begin());
    const std::vector<BoneTrack>& tracks = state.clip->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        BonePose& pose = out[state.trackBones[i]];
        if (!tracks[i].positions.empty()) pose.position = SamplePosition(tracks[i].positions, time);
        if (!tracks[i].rotations.empty()) pose.rotation = SampleRotation(tracks[i].rotations, time);
    }
}

void BlendPoses(const std::vector<BonePose>& from, const std::vector<BonePose>& to, float weight,
                std::vector<BonePose>& out) {
    const float w = glm::clamp(weight, 0.0f, 1.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].position = glm::mix(from[i].position, to[i].position, w);
        // Normalizing keeps rounding errors from pulling the quaternion off unit length.
        out[i].rotation = glm::normalize(glm::slerp(from[i].rotation, to[i].rotation, w));
    }
}

}  // namespace Platform
