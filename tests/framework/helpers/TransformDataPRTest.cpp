/*
 * Checks the record that holds a position and a rotation: capturing it from a transform in local
 * or world space, writing it back, and blending two records. The capture tests read a child under
 * a moved and turned parent, so that local and world values differ and a mix-up of the two spaces
 * shows. The blend tests work on plain records and compare the linear blend with the spherical
 * one, both of which clamp their parameter and return unit rotations.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "framework/helpers/TransformDataPR.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using Orvik::TransformDataPR;
using Platform::EulerToQuat;
using Platform::Quat;
using Platform::SceneObject;
using Platform::Vec3;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation: q and -q both count.
void ExpectSameRotation(const Quat& actual, const Quat& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // and the absolute value removes the sign. A tolerance of 1e-5 on that cosine lets through a
    // difference of about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TransformDataPR Pose(const Vec3& position, const Vec3& euler) { return {position, EulerToQuat(euler)}; }

// Members are initialised in the order they are declared, so the world exists before its scene and
// the parent before the child that is attached to it. Keep that order when adding members.
class TransformDataPRTest : public ::testing::Test {
protected:
    Platform::World world;
    Platform::Scene& scene = world.CreateScene("Test");
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", parent);

    void SetUp() override {
        parent->GetTransform().SetLocalPosition({10, 0, 0});
        parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
        child->GetTransform().SetLocalPosition({0, 0, 2});
        child->GetTransform().SetLocalEulerAngles({0, 45, 0});
    }
};

TEST_F(TransformDataPRTest, DefaultRecordIsAllZeros) {
    // The rotation starts with w at 0 as well, so a default record is not the identity rotation,
    // which has w at 1. It needs a real rotation before it is used as a pose.
    const TransformDataPR record;
    EXPECT_EQ(record.position, Vec3(0, 0, 0));
    EXPECT_EQ(record.rotation.w, 0.0f);
    EXPECT_EQ(record.rotation.x, 0.0f);
    EXPECT_EQ(record.rotation.y, 0.0f);
    EXPECT_EQ(record.rotation.z, 0.0f);
}

TEST_F(TransformDataPRTest, CapturesLocalAndWorldPoses) {
    const auto localPose = TransformDataPR::FromTransformLocal(child->GetTransform());
    ExpectNear(localPose.position, {0, 0, 2});
    ExpectSameRotation(localPose.rotation, EulerToQuat({0, 45, 0}));

    const auto worldPose = TransformDataPR::FromTransformWorld(child->GetTransform());
    // The parent turned 90 degrees: the child's forward offset points along +x.
    ExpectNear(worldPose.position, {12, 0, 0});
    // Both turns are about the y axis, so they simply add: 90 from the parent and 45 from the
    // child give 135.
    ExpectSameRotation(worldPose.rotation, EulerToQuat({0, 135, 0}));
}

TEST_F(TransformDataPRTest, WritingBackInTheCaptureSpaceRestoresThePose) {
    const auto localPose = TransformDataPR::FromTransformLocal(child->GetTransform());
    const auto worldPose = TransformDataPR::FromTransformWorld(child->GetTransform());
    auto& t = child->GetTransform();

    // The pose is disturbed before each write, so the checks cannot pass on values that were there
    // already.
    t.SetLocalPosition({5, 5, 5});
    t.SetLocalEulerAngles({30, 0, 0});
    localPose.ToTransformLocal(t);
    // Only the local values were written; the world position follows from the parent, which has
    // not moved since the capture.
    ExpectNear(t.Position(), {12, 0, 0});

    t.SetLocalPosition({5, 5, 5});
    t.SetLocalEulerAngles({30, 0, 0});
    worldPose.ToTransformWorld(t);
    ExpectNear(t.Position(), {12, 0, 0});
    ExpectSameRotation(t.Rotation(), EulerToQuat({0, 135, 0}));
}

TEST_F(TransformDataPRTest, WorldCaptureWrittenAsLocalMovesAChildOfAMovedParent) {
    const auto worldPose = TransformDataPR::FromTransformWorld(child->GetTransform());
    worldPose.ToTransformLocal(child->GetTransform());
    // The world values were taken as parent-relative ones, so the parent's offset is added again.
    ExpectNear(child->GetTransform().LocalPosition(), {12, 0, 0});
    // The parent's 90 degree turn carries the local offset (12, 0, 0) to (0, 0, -12), and its
    // position (10, 0, 0) is then added.
    ExpectNear(child->GetTransform().Position(), {10, 0, -12});
}

TEST_F(TransformDataPRTest, LerpClampsTAndBlendsPosition) {
    const auto start = Pose({0, 0, 0}, {0, 0, 0});
    const auto end = Pose({4, -2, 8}, {0, 90, 0});

    struct Case {
        float t;
        Vec3 position;
        Quat rotation;
    };
    // Values of t below 0 and above 1 must give the exact ends. The two blends can share one table
    // because they agree at the ends and, by symmetry, at the midpoint; at other values of t their
    // rotations differ.
    const Case cases[] = {
        {-1.0f, start.position, start.rotation},     {0.0f, start.position, start.rotation},
        {0.5f, {2, -1, 4}, EulerToQuat({0, 45, 0})}, {1.0f, end.position, end.rotation},
        {2.0f, end.position, end.rotation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const auto lerped = TransformDataPR::Lerp(start, end, c.t);
        ExpectNear(lerped.position, c.position);
        ExpectSameRotation(lerped.rotation, c.rotation);
        const auto slerped = TransformDataPR::LerpWithRotationSlerp(start, end, c.t);
        ExpectNear(slerped.position, c.position);
        ExpectSameRotation(slerped.rotation, c.rotation);
    }
}

TEST_F(TransformDataPRTest, BlendedRotationsHaveUnitLength) {
    const auto start = Pose({0, 0, 0}, {10, 20, 30});
    const auto end = Pose({0, 0, 0}, {-80, 170, 5});
    // The step of 0.125 is exact in binary, so the loop does reach 1.5 and checks 17 values, some
    // of them outside the range from 0 to 1.
    for (float t = -0.5f; t <= 1.5f; t += 0.125f) {
        EXPECT_NEAR(glm::length(TransformDataPR::Lerp(start, end, t).rotation), 1.0f, 1e-5f) << t;
        EXPECT_NEAR(glm::length(TransformDataPR::LerpWithRotationSlerp(start, end, t).rotation), 1.0f, 1e-5f) << t;
    }
}

TEST_F(TransformDataPRTest, LerpBetweenOppositeSignsOfOneRotationStaysOnIt) {
    // q and -q are one rotation; a plain blend would pass through zero length halfway.
    const auto start = Pose({0, 0, 0}, {0, 60, 0});
    TransformDataPR end = start;
    end.rotation = -start.rotation;
    const auto halfway = TransformDataPR::Lerp(start, end, 0.5f);
    EXPECT_NEAR(glm::length(halfway.rotation), 1.0f, 1e-5f);
    ExpectSameRotation(halfway.rotation, start.rotation);
}

TEST_F(TransformDataPRTest, SlerpKeepsConstantAngularSpeed) {
    const auto start = Pose({0, 0, 0}, {0, 0, 0});
    const auto end = Pose({0, 0, 0}, {0, 160, 0});
    // At a quarter of the way a spherical blend has turned exactly a quarter of the angle.
    const auto quarter = TransformDataPR::LerpWithRotationSlerp(start, end, 0.25f);
    // A quarter of 160 degrees is 40. A normalised linear blend would have turned only about 34.5
    // degrees here, far enough off for the comparison to tell the two methods apart.
    ExpectSameRotation(quarter.rotation, EulerToQuat({0, 40, 0}));
}

}  // namespace
