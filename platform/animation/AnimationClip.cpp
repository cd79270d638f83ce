#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace Platform {
namespace {

// Index of the first key later than time (keys.size() when none is), so equal times step.
template <class Key>
std::size_t FirstKeyAfter(const std::vector<Key>& keys, float time) {
    const auto later =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    return static_cast<std::size_t>(later - keys.begin());
}

template <class Key>
float Fraction(const Key& a, const Key& b, float time) {
    const float span = b.time - a.time;
    return span > 0 ? glm::clamp((time - a.time) / span, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

Vec3 SamplePosition(const std::vector<PositionKey>& keys, float time) {
    const std::size_t next = FirstKeyAfter(keys, time);
    if (next == 0) return keys.front().value;
    if (next == keys.size()) return keys.back().value;
    const PositionKey& a = keys[next - 1];
    const PositionKey& b = keys[next];
    return glm::mix(a.value, b.value, Fraction(a, b, time));
}

Quat SampleRotation(const std::vector<RotationKey>& keys, float time) {
    const std::size_t next = FirstKeyAfter(keys, time);
    if (next == 0) return keys.front().value;
    if (next == keys.size()) return keys.back().value;
    const RotationKey& a = keys[next - 1];
    const RotationKey& b = keys[next];
    // glm::slerp flips the sign of one end when needed, so it always takes the shorter arc.
    return glm::normalize(glm::slerp(a.value, b.value, Fraction(a, b, time)));
}

}  // namespace Platform
