#pragma once
// One motion: keyed local positions and rotations of bones (transforms found by path below the
// animator's object), a length, a loop flag and named events at clip times.
//
// Between two keys a position moves linearly and a rotation turns along the shorter arc
// (spherical interpolation), so keys more than 180 degrees apart need a key in between. Before
// the first key and after the last one the value holds. A looping clip does not blend its last
// key into its first: end it on the pose it starts with.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Platform {

// A bone's local position at a clip time.
struct PositionKey {
    // Seconds into the clip.
    float time = 0;
    // In the parent bone's space.
    Vec3 value{0, 0, 0};
};

// A bone's local rotation at a clip time.
struct RotationKey {
    // Seconds into the clip.
    float time = 0;
    // Relative to the parent bone.
    Quat value{1, 0, 0, 0};
};

// The keys of one bone; either list may be empty (that channel is not animated by the clip).
struct BoneTrack {
    // Path of names below the animator's object ("Hips/Spine/RightArm"); "" is the object itself.
    std::string bone;
    // In time order.
    std::vector<PositionKey> positions;
    // In time order.
    std::vector<RotationKey> rotations;
};

// A named moment of the clip; passing it calls OnAnimationEvent(name) on the animator's object.
struct AnimationEvent {
    // Seconds into the clip, 0..length.
    float time = 0;
    // Not empty.
    std::string name;
};

// A loaded clip file, shared by every controller that uses it.
struct AnimationClip {
    // The file the clip was read from, for messages.
    std::string source;
    // Seconds; always above zero.
    float length = 1;
    // True: playback wraps to the start; false: it stops on the last frame (a one-shot).
    bool loop = false;
    // At most one per bone.
    std::vector<BoneTrack> tracks;
    // In time order; events of equal time keep their file order.
    std::vector<AnimationEvent> events;
};

// The position at time: linear between the keys around it, held outside them. keys is not empty.
Vec3 SamplePosition(const std::vector<PositionKey>& keys, float time);
// The rotation at time: the shorter arc between the keys around it, held outside them. keys is
// not empty.
Quat SampleRotation(const std::vector<RotationKey>& keys, float time);

}  // namespace Platform
