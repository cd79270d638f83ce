// scratch, to be removed
#include <cstdio>
#include <cstdlib>
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "tests/platform/physics/PhysicsTestSupport.h"
namespace PhysicsTest {
namespace {
using Scratch = PhysicsFixture;
// Hangs a jointed hand from a kinematic arm, gives it a spin and prints how its speeds change over
// time. No expectation is checked; the numbers are for reading, and the S_ environment variables
// replace the limits, damping and tilt without a rebuild.
TEST_F(Scratch, HangingHand) {
    float sw = std::getenv("S_SW") ? std::atof(std::getenv("S_SW")) : 40;
    float tw = std::getenv("S_TW") ? std::atof(std::getenv("S_TW")) : 20;
    float ad = std::getenv("S_AD") ? std::atof(std::getenv("S_AD")) : 0.8;
    float tilt = std::getenv("S_TILT") ? std::atof(std::getenv("S_TILT")) : 60;
    RigidBody* arm = Ball("Arm", {0, 1, 0});
    arm->SetIsKinematic(true);
    arm->GetTransform().SetEulerAngles({tilt, 0, 0});
    SceneObject* hand = Place("Hand", {0, 0, 0}, &arm->GetSceneObject());
    // The offset is in the arm's tilted frame: at 60 degrees it puts the hand 0.125 below the
    // arm's position, not 0.25.
    hand->GetTransform().SetLocalPosition({0, -0.25f, 0});
    auto* box = hand->AddComponent<BoxCollider>();
    box->SetSize({0.04f, 0.15f, 0.08f});
    box->SetCenter({0, -0.07f, 0});
    auto* body = hand->AddComponent<RigidBody>();
    body->SetMass(0.45f);
    body->SetAngularDamping(ad);
    body->SetLinearDamping(std::getenv("S_LD") ? std::atof(std::getenv("S_LD")) : 0.1f);
    auto* j = hand->AddComponent<ConeTwistJoint>();
    j->SetConnectedBody(arm);
    j->SetAxis({0, 1, 0});
    j->SetSwingAxis({0, 0, 1});
    j->SetTwistLimit(tw);
    j->SetSwing1Limit(sw);
    j->SetSwing2Limit(sw);
    body->SetAngularVelocity({3, 5, 2});
    for (int i = 0; i < 250; ++i) {
        Step();
        // i ends in 9 on each tenth step, so the first line reads t0.2 and the last, at i = 249,
        // t5.0.
        if (i % 10 == 9) std::printf("t%.1f w%.3f v%.3f\n", (i + 1) * 0.02, glm::length(body->AngularVelocity()), glm::length(body->LinearVelocity()));
    }
}
}  // namespace
}  // namespace PhysicsTest
