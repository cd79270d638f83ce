#include <gtest/gtest.h>

#include "platform/core/Math.h"

using namespace Platform;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathTest, EulerAnglesTurnForwardAsTheConventionsSay) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},   {{90, 0, 0}, {0, -1, 0}},
        {{0, 180, 0}, {0, 0, -1}}, {{0, 0, 90}, {0, 0, 1}},  // roll leaves forward alone
        {{-90, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) ExpectNear(Forward(EulerToQuat(c.euler)), c.forward);
}

TEST(MathTest, ZTurnsFirstThenXThenYAboutFixedAxes) {
    // Right (1,0,0): z 90 takes it to up, x 90 then takes up to forward, y 90 takes forward to right.
    const Quat q = EulerToQuat({90, 90, 90});
    ExpectNear(q * Vec3(1, 0, 0), {1, 0, 0});
    ExpectNear(EulerToQuat({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST(MathTest, EulerRoundTripsThroughQuaternions) {
    const Vec3 cases[] = {{10, 20, 30}, {-45, 170, -100}, {80, -30, 5}, {0, 0, 0}};
    for (const auto& euler : cases) {
        const Quat q = EulerToQuat(euler);
        const Quat back = EulerToQuat(QuatToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << euler.x << "," << euler.y << "," << euler.z;
    }
    // Gimbal lock still gives a rotation that turns forward the same way.
    const Quat locked = EulerToQuat({90, 30, 20});
    ExpectNear(Forward(EulerToQuat(QuatToEuler(locked))), Forward(locked));
}

TEST(MathTest, LookRotationTurnsForwardTowardsTheDirectionWithWorldUp) {
    ExpectNear(Forward(LookRotation({1, 0, 0})), {1, 0, 0});
    const Quat q = LookRotation({0, 0, 5});
    ExpectNear(q * Vec3(0, 1, 0), {0, 1, 0});
    ExpectNear(Forward(LookRotation({0, -1, 0})), {0, -1, 0});  // straight down still works
    ExpectNear(Forward(LookRotation({0, 0, 0})), {0, 0, 1});    // no direction: no turn
}

}  // namespace
