#include <gtest/gtest.h>

#include "platform/animation/AnimationClip.h"

using namespace Platform;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(ClipSamplingTest, PositionsMoveLinearlyHoldOutsideTheKeysAndStepAtEqualTimes) {
    const std::vector<PositionKey> keys{{0.5f, {0, 0, 0}}, {1, {2, 0, -4}}, {1, {5, 0, 0}}, {2, {5, 1, 0}}};
    const struct {
        float time;
        Vec3 expected;
    } cases[] = {
        {0, {0, 0, 0}},                                        // before the first key
        {0.75f, {1, 0, -2}},                                   // halfway between the first two
        {1, {5, 0, 0}},                                        // two keys at one time: the later one wins from then on
        {1.5f, {5, 0.5f, 0}}, {2, {5, 1, 0}}, {7, {5, 1, 0}},  // after the last key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        ExpectNear(SamplePosition(keys, c.time), c.expected);
    }
}

TEST(ClipSamplingTest, RotationsTurnAlongTheShorterArc) {
    // 0 to 270 degrees of yaw is the same as 0 to -90: halfway is -45, not 135.
    const std::vector<RotationKey> keys{{0, EulerToQuat({0, 0, 0})}, {1, EulerToQuat({0, 270, 0})}};
    ExpectNear(SampleRotation(keys, 0.5f) * Vec3(0, 0, 1), EulerToQuat({0, -45, 0}) * Vec3(0, 0, 1));

    const std::vector<RotationKey> quarter{{0, EulerToQuat({0, 0, 0})}, {2, EulerToQuat({0, 0, 90})}};
    ExpectNear(SampleRotation(quarter, 0.5f) * Vec3(1, 0, 0), EulerToQuat({0, 0, 22.5f}) * Vec3(1, 0, 0));
    ExpectNear(SampleRotation(quarter, 5) * Vec3(1, 0, 0), Vec3(0, 1, 0));
}

TEST(ClipSamplingTest, ASingleKeyHoldsEverywhere) {
    const std::vector<PositionKey> keys{{0.3f, {1, 2, 3}}};
    ExpectNear(SamplePosition(keys, 0), {1, 2, 3});
    ExpectNear(SamplePosition(keys, 9), {1, 2, 3});
}

}  // namespace
