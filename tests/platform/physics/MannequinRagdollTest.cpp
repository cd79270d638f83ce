// The mannequin template as the game uses it when a character is beaten or crashes: every body
// made dynamic with gravity on and knocked along z. From any start pose its joints allow, it has
// to fall, stay in one piece, keep out of the ground and lie still within 3 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/EngineComponents.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/resources/Resources.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace Platform;

constexpr const char* RigPath = "Common/Character/Mannequin";
constexpr float FrameTime = 1.0f / 60.0f;
constexpr int FramesToRest = 180;  // 3 s of game time
// The last frames before 3 s, a tenth of a second, in which everything must be still.
constexpr int RestFrames = 6;
// The game knocks a beaten or crashed character by giving every one of its bodies the same
// impulse along z (its character pushes all bodies alike), so the test does that too rather than
// pushing only the hips or the chest: the light hands and feet get the hardest kick.
constexpr float KnockImpulse = 10.0f;
// Start poses use at most this share of each joint limit, so no joint starts against its stop.
constexpr float PoseShareOfLimit = 0.5f;

constexpr float WidestGapWhileFalling = 0.1f;
constexpr float WidestGapAtRest = 0.02f;
constexpr float RestSpeed = 0.05f;
constexpr float RestSpin = 0.2f;
// A hard landing may press a corner a few centimetres in for a step before the contact pushes it
// out; deeper would be sinking through. At rest the contacts leave no more than a slight overlap.
constexpr float DeepestWhileFalling = 0.08f;
constexpr float DeepestAtRest = 0.02f;

// A joint and where its anchor was on the connected body when the joint came into effect.
struct JointProbe {
    Joint* joint = nullptr;
    Vec3 anchorOnConnected{0, 0, 0};

    float Gap() const {
        const Vec3 there = joint->ConnectedBody()->GetTransform().TransformPoint(anchorOnConnected);
        return glm::length(there - joint->WorldAnchor());
    }
};

// Counts fixed steps, so the record can tell the simulation's velocities from the knock's own.
class StepCounter : public Component {
public:
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

// Worst values of one fall, over every frame after the first physics step unless noted.
struct FallRecord {
    bool finite = true;
    float fastest = 0;
    std::string fastestPart;
    float widestGap = 0;
    std::string gapPart;
    float deepest = 0;
    std::string deepestPart;
    // Over the last RestFrames frames only.
    float restSpeed = 0;
    std::string restSpeedPart;
    float restSpin = 0;
    std::string restSpinPart;
    float restGap = 0;
    float restDeepest = 0;
    Vec3 hipsStart{0}, hipsEnd{0};
    // What the knock alone gives the lightest part. Passed on along the limbs, the kick makes a
    // hand whip forward at well over 15 m/s; faster than this, though, the simulation would be
    // making energy.
    float sanestSpeed = 0;
};

float Uniform(float low, float high) { return low + (high - low) * Random::Value(); }

// How far below the ground plane (y = 0) the collider's surface reaches; 0 when it does not.
float Depth(const Collider& collider) {
    const ColliderShape shape = collider.Shape();
    const Transform& t = collider.GetTransform();
    float lowest = 0;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 unit((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f, ((corner >> 2) & 1) - 0.5f);
                lowest = std::min(lowest, t.TransformPoint(shape.center + unit * shape.size).y);
            }
            break;
        case ColliderShape::Kind::Sphere:
            lowest = t.TransformPoint(shape.center).y - shape.radius;
            break;
        case ColliderShape::Kind::Capsule: {
            Vec3 half(0);
            half[shape.axis] = std::max(0.0f, shape.height / 2 - shape.radius);
            lowest = std::min(t.TransformPoint(shape.center + half).y, t.TransformPoint(shape.center - half).y) -
                     shape.radius;
            break;
        }
        case ColliderShape::Kind::None:
            break;
    }
    return std::max(0.0f, -lowest);
}

// Turns the joint's object about the joint's anchor by a random share of each of its limits.
void Bend(Joint& joint) {
    Quat turn = IdentityQuat();
    const Vec3 axis = glm::normalize(joint.Axis());
    const auto share = [](float low, float high) { return glm::radians(Uniform(low, high) * PoseShareOfLimit); };
    if (auto* cone = dynamic_cast<ConeTwistJoint*>(&joint)) {
        const Vec3 swing = glm::normalize(cone->SwingAxis() - axis * glm::dot(axis, cone->SwingAxis()));
        turn = glm::angleAxis(share(-cone->TwistLimit(), cone->TwistLimit()), axis) *
               glm::angleAxis(share(-cone->Swing1Limit(), cone->Swing1Limit()), swing) *
               glm::angleAxis(share(-cone->Swing2Limit(), cone->Swing2Limit()), glm::cross(axis, swing));
    } else if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
        turn = glm::angleAxis(share(hinge->LowerLimit(), hinge->UpperLimit()), axis);
    }
    Transform& t = joint.GetTransform();
    const Vec3 pivot = joint.WorldAnchor();
    t.SetRotation(t.Rotation() * turn);
    t.SetPosition(t.Position() + pivot - joint.WorldAnchor());
}

class MannequinRagdollTest : public ::testing::Test {
protected:
    MannequinRagdollTest() {
        RegisterEngineComponents();
        Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    }
    ~MannequinRagdollTest() override { Resources::SetAssetRoot(""); }

    // In a fresh world: the mannequin held by animation (kinematic, no gravity) in a pose drawn
    // from the seed, then turned into a ragdoll, knocked, and watched for 3 s.
    FallRecord Fall(std::uint64_t seed) {
        World world;
        world.CreateScene("Ragdoll");
        SceneObject* ground = SceneObject::Create("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});

        QuiverTest::LogCapture log;
        SceneObject* rig = Resources::Instantiate(RigPath);
        if (!rig) {
            ADD_FAILURE() << "no template at " << RigPath;
            return {};
        }
        const StepCounter& counter = *rig->AddComponent<StepCounter>();
        bodies.clear();
        colliders.clear();
        probes.clear();
        rig->GetComponentsInChildren(bodies);
        rig->GetComponentsInChildren(colliders);
        std::vector<Joint*> joints;
        rig->GetComponentsInChildren(joints);
        for (Joint* joint : joints) {
            EXPECT_TRUE(joint->IsInEffect()) << joint->GetSceneObject().Name();
            probes.push_back(
                {joint, joint->ConnectedBody()->GetTransform().InverseTransformPoint(joint->WorldAnchor())});
        }

        for (RigidBody* body : bodies) {
            body->SetUseGravity(false);
            body->SetIsKinematic(true);
        }
        Random::Seed(seed);
        rig->GetTransform().SetEulerAngles({0, Uniform(-180, 180), 0});
        for (Joint* joint : joints) Bend(*joint);

        // The game's order: gravity on, kinematic off, then the knock.
        for (RigidBody* body : bodies) body->SetUseGravity(true);
        for (RigidBody* body : bodies) body->SetIsKinematic(false);
        for (RigidBody* body : bodies) body->AddForce({0, 0, KnockImpulse}, ForceMode::Impulse);

        FallRecord record;
        float lightest = bodies.front()->Mass();
        for (const RigidBody* body : bodies) lightest = std::min(lightest, body->Mass());
        record.sanestSpeed = KnockImpulse / lightest;
        const Transform& hips = rig->Find("Hips")->GetTransform();
        record.hipsStart = hips.Position();
        const int stepsBefore = counter.steps;
        for (int frame = 0; frame < FramesToRest; ++frame) {
            world.Frame(FrameTime);
            // Until the first step shares it out along the limbs, the knock is all a part has.
            if (counter.steps > stepsBefore) Observe(record, frame >= FramesToRest - RestFrames);
        }
        record.hipsEnd = hips.Position();
        for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
        return record;
    }

private:
    void Observe(FallRecord& record, bool resting) const {
        for (const RigidBody* body : bodies) {
            const std::string& name = body->GetSceneObject().Name();
            const Vec3 p = body->GetTransform().Position();
            const Vec3 v = body->LinearVelocity();
            const Vec3 w = body->AngularVelocity();
            if (!std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z + w.x + w.y + w.z)) record.finite = false;
            Worst(record.fastest, record.fastestPart, glm::length(v), name);
            if (resting) {
                Worst(record.restSpeed, record.restSpeedPart, glm::length(v), name);
                Worst(record.restSpin, record.restSpinPart, glm::length(w), name);
            }
        }
        for (const Collider* collider : colliders) {
            const float depth = Depth(*collider);
            Worst(record.deepest, record.deepestPart, depth, collider->GetSceneObject().Name());
            if (resting) record.restDeepest = std::max(record.restDeepest, depth);
        }
        for (const JointProbe& probe : probes) {
            const float gap = probe.Gap();
            Worst(record.widestGap, record.gapPart, gap, probe.joint->GetSceneObject().Name());
            if (resting) record.restGap = std::max(record.restGap, gap);
        }
    }
    static void Worst(float& worst, std::string& part, float value, const std::string& name) {
        if (value <= worst) return;
        worst = value;
        part = name;
    }

    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<JointProbe> probes;
};

TEST_F(MannequinRagdollTest, AKnockedRagdollFallsAndLiesStillWithinThreeSecondsFromAnyStartPose) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const FallRecord r = Fall(seed);
        EXPECT_TRUE(r.finite) << "no NaN or infinity in any pose or velocity";
        EXPECT_LT(r.fastest, r.sanestSpeed) << r.fastestPart << " flew off";
        EXPECT_LT(r.widestGap, WidestGapWhileFalling) << "the joint of " << r.gapPart << " came apart";
        EXPECT_LT(r.deepest, DeepestWhileFalling) << r.deepestPart << " sank into the ground";
        EXPECT_LT(r.restSpeed, RestSpeed) << r.restSpeedPart << " still moves after 3 s";
        EXPECT_LT(r.restSpin, RestSpin) << r.restSpinPart << " still turns after 3 s";
        EXPECT_LT(r.restGap, WidestGapAtRest) << "joints close up at rest";
        EXPECT_LT(r.restDeepest, DeepestAtRest) << "it lies on the ground, not in it";
        EXPECT_LT(r.hipsEnd.y, 0.4f) << "it fell down";
        EXPECT_GT(r.hipsEnd.z, r.hipsStart.z) << "the knock pushes it along +z";
    }
}

}  // namespace
