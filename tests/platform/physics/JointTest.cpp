// Joints: small ragdoll chains fall and settle on the ground without tearing apart or blowing up,
// jointed bodies pass through each other, and joints follow their bodies in and out of the world.

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using JointTest = PhysicsFixture;

constexpr float SegmentLength = 0.4f;
constexpr float SegmentRadius = 0.08f;

// One limb of a chain: the object's origin is its upper joint, its capsule hangs below it.
struct Segment {
    SceneObject* object = nullptr;
    RigidBody* body = nullptr;
    // Null on the first segment, which hangs from nothing; WorstAnchorGap relies on that.
    Joint* joint = nullptr;
    // Where the joint's anchor sits on the connected segment, in that segment's local space.
    Vec3 anchorOnConnected{0, 0, 0};
};

class RagdollChain {
public:
    // Ordered from the pelvis down, each joint connecting to the element just before it.
    // WorstAnchorGap depends on this order.
    std::vector<Segment> segments;

    // Pelvis, thigh (cone twist) and shin (hinge), nested like bones, posed by the random engine.
    RagdollChain(std::mt19937& random, const Vec3& position) {
        std::uniform_real_distribution<float> tilt(-40.0f, 40.0f), yaw(-180.0f, 180.0f);
        SceneObject* parent = nullptr;
        for (int i = 0; i < 3; ++i) {
            Segment s;
            s.object = SceneObject::Create("Segment" + std::to_string(i), parent);
            if (parent) {
                s.object->GetTransform().SetLocalPosition({0, -SegmentLength, 0});
                s.object->GetTransform().SetLocalEulerAngles({tilt(random), 0, tilt(random)});
            } else {
                s.object->GetTransform().SetPosition(position);
                s.object->GetTransform().SetEulerAngles({tilt(random), yaw(random), tilt(random)});
            }
            auto* capsule = s.object->AddComponent<CapsuleCollider>();
            capsule->SetRadius(SegmentRadius);
            capsule->SetHeight(SegmentLength);
            // The capsule's height includes its round ends, so moving the centre down by 0.2 makes
            // it reach from the joint at y = 0 to y = -0.4.
            capsule->SetCenter({0, -SegmentLength / 2, 0});
            s.body = s.object->AddComponent<RigidBody>();
            s.body->SetMass(i == 0 ? 3.0f : 1.5f);
            s.body->SetLinearDamping(0.05f);
            s.body->SetAngularDamping(0.85f);
            if (i == 1) {
                auto* cone = s.object->AddComponent<ConeTwistJoint>();
                // The twist axis runs down the limb. Swing 1 turns about x by up to 60 degrees,
                // swing 2 about the axis square to both, z, by up to 30.
                cone->SetAxis({0, -1, 0});
                cone->SetSwingAxis({1, 0, 0});
                cone->SetSwing1Limit(60);
                cone->SetSwing2Limit(30);
                cone->SetTwistLimit(20);
                s.joint = cone;
            } else if (i == 2) {
                auto* hinge = s.object->AddComponent<HingeJoint>();
                hinge->SetAxis({1, 0, 0});
                hinge->SetLowerLimit(-120);
                hinge->SetUpperLimit(0);
                s.joint = hinge;
            }
            if (s.joint) {
                // Still the previous segment, because this one is pushed further down. The push
                // may also move the elements, so the reference must not be used after it.
                Segment& connected = segments.back();
                s.joint->SetConnectedBody(connected.body);
                // Taken before any simulation step, so it is the reference for later gaps. With
                // the anchor at the segment's origin it comes to about {0, -0.4, 0}.
                s.anchorOnConnected = connected.object->GetTransform().InverseTransformPoint(s.joint->WorldAnchor());
            }
            segments.push_back(s);
            parent = s.object;
        }
    }

    // Finds each joint's anchor twice, once carried along by the connected segment and once by the
    // joint's own, and returns the largest distance between the two. An intact joint gives about
    // 0.
    float WorstAnchorGap() const {
        float worst = 0;
        for (const Segment& s : segments)
            if (s.joint) {
                // Steps back one element in the vector's contiguous storage. The first segment has
                // no joint, so this never reaches before the start.
                const Segment& connected = *(&s - 1);
                const Vec3 there = connected.object->GetTransform().TransformPoint(s.anchorOnConnected);
                worst = std::max(worst, glm::length(there - s.joint->WorldAnchor()));
            }
        return worst;
    }
    float FastestSpeed() const {
        float fastest = 0;
        for (const Segment& s : segments) fastest = std::max(fastest, glm::length(s.body->LinearVelocity()));
        return fastest;
    }
    float FastestSpin() const {
        float fastest = 0;
        for (const Segment& s : segments) fastest = std::max(fastest, glm::length(s.body->AngularVelocity()));
        return fastest;
    }
    bool AllFinite() const {
        for (const Segment& s : segments) {
            const Vec3 p = s.object->GetTransform().Position();
            const Vec3 v = s.body->LinearVelocity();
            // One test covers six numbers: a NaN or infinity in any of them leaves the sum NaN or
            // infinite.
            if (!std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z)) return false;
        }
        return true;
    }
    // The lowest point of any capsule's axis (its surface is SegmentRadius further out).
    float LowestAxisPoint() const {
        float lowest = 1e9f;
        for (const Segment& s : segments) {
            const Transform& t = s.object->GetTransform();
            lowest = std::min({lowest, t.Position().y, t.TransformPoint({0, -SegmentLength, 0}).y});
        }
        return lowest;
    }
};

TEST_F(JointTest, SmallChainsFallAndComeToRestOnTheGroundWithoutTearingOrExploding) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        World stage;  // a fresh world per pose; the helpers build in the current one
        stage.CreateScene("Stage");
        Ground();
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> height(1.0f, 2.0f);
        RagdollChain chain(random, {0, height(random), 0});
        EXPECT_EQ(PhysicsWorld::Of(stage).JointCount(), 2u);

        float worstGap = 0, fastest = 0;
        bool finite = true;
        for (int step = 0; step < 150; ++step) {  // 3 s
            stage.Frame(Clock::FixedDeltaTime);
            // Needed beside the maxima: std::max(worst, value) keeps worst when value is NaN, so a
            // broken pose would leave them looking fine.
            finite = finite && chain.AllFinite();
            worstGap = std::max(worstGap, chain.WorstAnchorGap());
            fastest = std::max(fastest, chain.FastestSpeed());
        }
        EXPECT_TRUE(finite);
        EXPECT_LT(worstGap, 0.08f) << "joint anchors stay together, even in the landing's jolt";
        EXPECT_LT(chain.WorstAnchorGap(), 0.01f) << "and close up at rest";
        EXPECT_LT(fastest, 10.0f) << "nothing flies off";
        EXPECT_LT(chain.FastestSpeed(), 0.05f) << "at rest after 3 s";
        EXPECT_LT(chain.FastestSpin(), 0.2f);
        // Lying flat, the axis is one radius, 0.08, above the ground, so the two checks accept
        // 0.05 to 0.11.
        EXPECT_GT(chain.LowestAxisPoint(), SegmentRadius - 0.03f) << "resting on the ground, not sunk into it";
        EXPECT_LT(chain.LowestAxisPoint(), SegmentRadius + 0.03f);
    }
}

TEST_F(JointTest, JointedBodiesDoNotCollideWithEachOther) {
    std::mt19937 random(7);
    RagdollChain chain(random, {0, 3, 0});
    std::vector<ContactLog*> logs;
    for (Segment& s : chain.segments) logs.push_back(s.object->AddComponent<ContactLog>());
    for (Segment& s : chain.segments) s.body->SetUseGravity(false);
    Step(20);
    for (ContactLog* log : logs) EXPECT_TRUE(log->events.empty()) << "overlapping capsule ends at each joint";
    EXPECT_LT(chain.FastestSpeed(), 1e-3f) << "and do not push each other apart";
}

TEST_F(JointTest, AHingeHoldsItsAngleWithinItsLimits) {
    // A rod hinged to the world at its origin, held out along +x; gravity turns it the negative
    // way about +z (a positive turn would lift its tip).
    struct Case {
        float lower, upper;
        // Equals -lower in each case, as gravity drives the rod against its lower limit: -30 gives
        // 30, and 0 keeps it level whatever the upper limit is.
        float degreesBelow;
    };
    const Case cases[] = {{-30, 30, 30}, {-30, 0, 30}, {0, 45, 0}, {-10, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limits " << c.lower << " to " << c.upper);
        SceneObject* rod = Place("Rod", {0, 2, 0});
        rod->GetTransform().SetEulerAngles({0, 0, 90});  // its capsule, hanging along -y, now points along +x
        auto* capsule = rod->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.05f);
        capsule->SetHeight(1);
        capsule->SetCenter({0, -0.5f, 0});
        rod->AddComponent<RigidBody>();
        // Left without a connected body, which ties it to a fixed point of the world. The limits
        // count from the pose the rod has now, so it is turned before this.
        auto* hinge = rod->AddComponent<HingeJoint>();
        hinge->SetAxis({0, 0, 1});
        hinge->SetLowerLimit(c.lower);
        hinge->SetUpperLimit(c.upper);
        Step(100);
        ExpectNear(rod->GetTransform().Position(), {0, 2, 0}, 0.01f);
        const Vec3 tip = rod->GetTransform().TransformPoint({0, -1, 0});
        // The angle under the horizontal, positive downwards: a tip at x = 0.866, y = 1.5 gives
        // atan2(0.5, 0.866), or 30 degrees.
        EXPECT_NEAR(glm::degrees(std::atan2(2.0f - tip.y, tip.x)), c.degreesBelow, 3.0f);

        hinge->SetUseLimits(false);
        float deepest = 0;
        for (int i = 0; i < 50; ++i) {
            Step();
            // Keeps the maximum, since the rod swings on past the vertical and may be high again
            // at the last step. The tip can get at most 1 below the pivot.
            deepest = std::max(deepest, 2.0f - rod->GetTransform().TransformPoint({0, -1, 0}).y);
        }
        EXPECT_GT(deepest, 0.95f) << "free, it swings down through the vertical";
        SceneObject::Destroy(rod);
        // Lets the destruction take effect before the next case puts a new rod in the same place.
        Step();
    }
}

TEST_F(JointTest, AJointComesIntoEffectWhenBothBodiesAreInTheWorld) {
    RigidBody* anchor = Ball("Anchor", {0, 2, 0});
    anchor->SetIsKinematic(true);
    SceneObject* weight = Place("Weight", {0, 1, 0});
    // Built while inactive, so that the body and joint added below stay out of the simulation
    // until SetActive(true).
    weight->SetActive(false);
    weight->AddComponent<SphereCollider>()->SetRadius(0.2f);
    weight->AddComponent<RigidBody>();
    auto* joint = weight->AddComponent<ConeTwistJoint>();
    joint->SetConnectedBody(anchor);
    // In the weight's own space: from y = 1 this is y = 2 in the world, the centre of the anchor
    // ball.
    joint->SetAnchor({0, 1, 0});
    EXPECT_FALSE(joint->IsInEffect());

    weight->SetActive(true);
    EXPECT_TRUE(joint->IsInEffect());
    Step(50);
    EXPECT_NEAR(weight->GetTransform().Position().y, 1.0f, 0.02f) << "it hangs from the anchor";

    anchor->GetSceneObject().SetActive(false);
    EXPECT_FALSE(joint->IsInEffect());
    // Losing one of its two bodies takes the whole joint out, although the weight itself is still
    // active.
    EXPECT_EQ(Simulation().JointCount(), 0u);
    anchor->GetSceneObject().SetActive(true);
    EXPECT_TRUE(joint->IsInEffect());

    SceneObject::Destroy(&anchor->GetSceneObject());
    // Destroy needs a step to go through, whereas SetActive above changed the joint at once.
    Step();
    EXPECT_FALSE(joint->IsInEffect()) << "a lost connected body does not turn it into a joint to the world";
    Step(25);
    EXPECT_LT(weight->GetTransform().Position().y, 0.9f) << "so the weight falls";
}

TEST_F(JointTest, AJointWithoutABodyOnItsObjectSaysSo) {
    // Has to exist before the joint is added, since the warning comes during AddComponent.
    QuiverTest::LogCapture log;
    auto* joint = Place("Loose", {0, 0, 0})->AddComponent<HingeJoint>();
    EXPECT_FALSE(joint->IsInEffect());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "joint on 'Loose' needs a rigid body on the same object"));
}

TEST_F(JointTest, EachJointProblemIsReportedOnceOnItsOwn) {
    QuiverTest::LogCapture log;
    SceneObject* object = Place("Loose", {0, 0, 0});
    auto* joint = object->AddComponent<HingeJoint>();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "the missing body";

    object->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* body = object->AddComponent<RigidBody>();
    // The object has its body by now, so this is a different problem in the same joint.
    joint->SetConnectedBody(body);
    EXPECT_FALSE(joint->IsInEffect());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "joint on 'Loose' is connected to its own body"))
        << "a new problem is reported even though another one was before";
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    // Changes the joint and steps while it is still connected to itself; neither may repeat the
    // warning.
    joint->SetAnchor({0, 0.1f, 0});
    Step();
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "and each only once";
}

}  // namespace
}  // namespace PhysicsTest
