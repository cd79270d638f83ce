// Rigid bodies: gravity per body, impulses and forces, kinematic bodies, velocities, and the
// two-way sync between bodies and transforms.

#include <cmath>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using RigidBodyTest = PhysicsFixture;

TEST_F(RigidBodyTest, GravityPullsABodyAndWritesItsPoseBackToTheTransform) {
    RigidBody* ball = Ball("Ball", {0, 10, 0});
    // 50 steps of 0.02 s.
    Step(50);  // one second
    const Vec3 position = ball->GetTransform().Position();
    // Bullet integrates velocity first, so it falls a little more than g t^2 / 2: by one substep.
    const float substep = Clock::FixedDeltaTime / PhysicsWorld::SubstepsPerStep;
    // With velocity updated first, n substeps of length h fall g h² n(n + 1) / 2, which is g / 2 ·
    // (t² + t h). For t = 1 that is the factor 1 + substep used here; the plain formula would
    // leave out the extra term.
    EXPECT_NEAR(position.y, 10.0f - 0.5f * 9.81f * (1.0f + substep), 0.01f);
    EXPECT_NEAR(ball->LinearVelocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(position.x, 0.0f, 1e-5f);
}

TEST_F(RigidBodyTest, GravityOffHoldsABodyStillAndSurvivesRebuilds) {
    RigidBody* floating = Ball("Floating", {0, 5, 0});
    floating->SetUseGravity(false);
    Step(25);
    ExpectNear(floating->GetTransform().Position(), {0, 5, 0}, 1e-5f);

    // Changing the mass or the kinematic flag rebuilds the body; its own gravity setting stays.
    floating->SetMass(3);
    // Switching to kinematic and back leaves the body dynamic again, so only a lost gravity
    // setting could make it fall in the next 25 steps.
    floating->SetIsKinematic(true);
    floating->SetIsKinematic(false);
    Step(25);
    ExpectNear(floating->GetTransform().Position(), {0, 5, 0}, 1e-5f);
    // So does a change of the world's gravity.
    Physics::SetGravity({0, -20, 0});
    Step(25);
    ExpectNear(floating->GetTransform().Position(), {0, 5, 0}, 1e-5f);

    floating->SetUseGravity(true);
    Step(1);
    // The body was at rest, so one step under the new gravity gives exactly -20 * 0.02 = -0.4.
    // This also shows that the changed world gravity reaches a body that had ignored it.
    EXPECT_NEAR(floating->LinearVelocity().y, -20.0f * 0.02f, 1e-4f);
    EXPECT_EQ(Physics::Gravity(), Vec3(0, -20, 0));
}

// The new velocity must be readable before any step runs. An impulse of 10 gives 4 at mass 2.5 and
// 50 at mass 0.2, and a sleeping body must wake, since otherwise it would have the velocity but
// not move.
TEST_F(RigidBodyTest, AnImpulseChangesTheVelocityByImpulseOverMassAtOnceEvenWhenAsleep) {
    struct Case {
        float mass;
        bool asleep;
    };
    const Case cases[] = {{1, false}, {2.5f, false}, {0.2f, false}, {1, true}, {4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << (c.asleep ? " asleep" : " awake"));
        RigidBody* body = Ball("Ball", {0, 3, 0}, 0.25f, c.mass);
        body->SetUseGravity(false);
        Step();
        if (c.asleep) {
            body->Sleep();
            EXPECT_TRUE(body->IsSleeping());
        }
        body->AddForce({0, 0, 10}, ForceMode::Impulse);
        EXPECT_NEAR(body->LinearVelocity().z, 10.0f / c.mass, 1e-4f);
        EXPECT_FALSE(body->IsSleeping());
        // Taken after the impulse but before the step, so the difference is one step of travel: 10
        // * 0.02 = 0.2 for mass 1.
        const float before = body->GetTransform().Position().z;
        Step();
        EXPECT_NEAR(body->GetTransform().Position().z - before, 10.0f / c.mass * 0.02f, 1e-4f) << "and it moves";
        // The next case puts its ball at the same spot. Destruction completes within a frame, so
        // the step is needed to keep two balls from overlapping.
        SceneObject::Destroy(&body->GetSceneObject());
        Step();
    }
}

// A force, unlike an impulse, is spread over the step: 4 / 2 * 0.02 = 0.04. The second step must
// add nothing, so a lasting push has to be applied again for each step.
TEST_F(RigidBodyTest, AForceActsOverOneStep) {
    RigidBody* body = Ball("Ball", {0, 3, 0}, 0.25f, 2.0f);
    body->SetUseGravity(false);
    body->AddForce({4, 0, 0});
    Step();
    EXPECT_NEAR(body->LinearVelocity().x, 4.0f / 2.0f * 0.02f, 1e-5f);
    Step();
    EXPECT_NEAR(body->LinearVelocity().x, 4.0f / 2.0f * 0.02f, 1e-5f) << "the force is spent";
}

TEST_F(RigidBodyTest, AKinematicBodyFollowsItsTransformAndIgnoresPushes) {
    RigidBody* platform = Ball("Platform", {0, 1, 0});
    platform->SetIsKinematic(true);
    // Had this impulse been kept, the body would have moved off y = 1 during the ten steps below.
    platform->AddForce({0, 100, 0}, ForceMode::Impulse);
    Step(10);
    ExpectNear(platform->GetTransform().Position(), {0, 1, 0}, 1e-5f);

    for (int i = 1; i <= 5; ++i) {
        platform->GetTransform().SetPosition({0.1f * float(i), 1, 0});
        Step();
        ExpectNear(platform->GetTransform().Position(), {0.1f * float(i), 1, 0}, 1e-5f);
    }
    // Its velocity is derived from the transform: 0.1 per step of 0.02 s is 5 per second.
    EXPECT_NEAR(platform->LinearVelocity().x, 0.1f / 0.02f, 1e-3f) << "it moves at the speed of its transform";
    // Queries must follow the kinematic body too. The ray comes down at its final x of 0.5 and
    // meets the top of the sphere at 1 + 0.25.
    const std::vector<RayHit> hits = Physics::RaycastAll({0.5f, 5, 0}, {0, -1, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].Point().y, 1.25f, 2e-3f);
}

// The pusher moves 0.04 per step from x = -1 to 0. Its centre is 0.25 higher than the ball's and
// the radii add up to 0.75, so they touch when the centres are about 0.71 apart in x. The ball at
// 0.2 is reached about halfway and has to end near 0.7 or beyond.
TEST_F(RigidBodyTest, AKinematicBodyPushesADynamicOne) {
    Ground();
    RigidBody* pusher = Ball("Pusher", {-1, 0.5f, 0}, 0.5f);
    pusher->SetIsKinematic(true);
    RigidBody* ball = Ball("Ball", {0.2f, 0.25f, 0}, 0.25f);
    Step(10);
    for (int i = 1; i <= 25; ++i) {
        pusher->GetTransform().SetPosition({-1 + 0.04f * float(i), 0.5f, 0});
        Step();
    }
    EXPECT_GT(ball->GetTransform().Position().x, 0.5f);
}

// Setting the transform replaces position and rotation but not the motion. One step at speed 1
// adds 0.02 to x = 5. The velocity is in world space, so the turn of 90 degrees about y swings
// Forward from +z to +x and leaves the velocity as it was.
TEST_F(RigidBodyTest, ATransformMovedByCodeTeleportsADynamicBodyKeepingItsVelocity) {
    RigidBody* ball = Ball("Ball", {0, 3, 0});
    ball->SetUseGravity(false);
    ball->SetLinearVelocity({1, 0, 0});
    Step();
    ball->GetTransform().SetPosition({5, 5, 5});
    ball->GetTransform().SetEulerAngles({0, 90, 0});
    Step();
    ExpectNear(ball->GetTransform().Position(), {5.02f, 5, 5}, 1e-4f);
    ExpectNear(ball->GetTransform().Forward(), {1, 0, 0}, 1e-4f);
    ExpectNear(ball->LinearVelocity(), {1, 0, 0}, 1e-5f);
}

TEST_F(RigidBodyTest, VelocitiesSetBeforeTheBodyJoinsApplyWhenItDoes) {
    SceneObject* object = Place("Late", {0, 0, 0});
    // While the object is inactive its body is not in the simulation, so the values set below have
    // to be held by the component until it joins.
    object->SetActive(false);
    object->AddComponent<SphereCollider>();
    auto* body = object->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetLinearVelocity({0, 0, 2});
    body->SetAngularVelocity({0, 1, 0});
    body->AddForce({0, 0, 3}, ForceMode::Impulse);
    // The impulse of 3 at the default mass of 1 adds to the velocity of 2. The sum is readable
    // before the body joins and must not be applied a second time on activation.
    ExpectNear(body->LinearVelocity(), {0, 0, 5});
    object->SetActive(true);
    ExpectNear(body->LinearVelocity(), {0, 0, 5});
    ExpectNear(body->AngularVelocity(), {0, 1, 0});
    Step();
    EXPECT_NEAR(object->GetTransform().Position().z, 0.1f, 1e-4f);
}

// Both ways take effect without a step. Coming back, the ball starts from rest instead of resuming
// the speed of 4 it had before.
TEST_F(RigidBodyTest, DeactivationTakesTheBodyOutAndClearsItsMotion) {
    RigidBody* ball = Ball("Ball", {0, 3, 0});
    ball->SetLinearVelocity({0, 0, 4});
    Step();
    EXPECT_EQ(Simulation().BodyCount(), 1u);
    ball->GetSceneObject().SetActive(false);
    EXPECT_EQ(Simulation().BodyCount(), 0u);
    const Vec3 frozen = ball->GetTransform().Position();
    Step(10);
    ExpectNear(ball->GetTransform().Position(), frozen, 1e-6f);
    ball->GetSceneObject().SetActive(true);
    EXPECT_EQ(Simulation().BodyCount(), 1u);
    ExpectNear(ball->LinearVelocity(), {0, 0, 0});
}

TEST_F(RigidBodyTest, ABodyRestsOnTheGroundAndFallsAsleep) {
    Ground();
    RigidBody* box = Place("Crate", {0, 2, 0})->AddComponent<RigidBody>();
    // The collider is added after the body here, the reverse of Ball, so a body must also accept a
    // shape that arrives later.
    box->GetSceneObject().AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    Step(250);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_TRUE(box->IsSleeping());
    // The crate is asleep, so the impulse has to wake it. At mass 1 it leaves with speed 5 and in
    // 0.1 s climbs from 0.25 to about 0.7.
    box->AddForce({0, 5, 0}, ForceMode::Impulse);
    Step(5);
    EXPECT_GT(box->GetTransform().Position().y, 0.5f);
}

TEST_F(RigidBodyTest, ABodySlowerThanItsThresholdsFallsAsleepAfterItsSleepDelay) {
    // Drifting in empty space, so only the sleep settings decide; asleepAfter < 0: not within 3 s.
    struct Case {
        const char* what;
        float speed, spin;
        float linearThreshold, angularThreshold, delay;
        float asleepAfter;
    };
    const Case cases[] = {
        {"the default delay", 0.3f, 0, 0.8f, 1.0f, RigidBody::MaxSleepDelay, RigidBody::MaxSleepDelay},
        {"a short delay", 0.3f, 0, 0.8f, 1.0f, 0.3f, 0.3f},
        {"no delay", 0.3f, 0, 0.8f, 1.0f, 0, 0},
        {"a delay past the longest counts as the longest", 0.3f, 0, 0.8f, 1.0f, 5, RigidBody::MaxSleepDelay},
        {"moving faster than its linear threshold", 0.3f, 0, 0.2f, 1.0f, 0.3f, -1},
        {"spinning faster than its angular threshold", 0, 2.0f, 0.8f, 1.0f, 0.3f, -1},
        {"spinning slower than its angular threshold", 0, 2.0f, 0.8f, 3.0f, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RigidBody* body = Ball("Drifter", {0, 3, 0});
        body->SetUseGravity(false);
        // Damping would slow the spin and could bring it below the threshold during the run, which
        // would spoil the case that must stay awake.
        body->SetAngularDamping(0);
        body->SetSleepLinearThreshold(c.linearThreshold);
        body->SetSleepAngularThreshold(c.angularThreshold);
        body->SetSleepDelay(c.delay);
        body->SetLinearVelocity({c.speed, 0, 0});
        body->SetAngularVelocity({0, c.spin, 0});
        float asleepAfter = -1;
        // Stops at the first step that finds the body asleep, and gives up after 150 steps, or 3
        // s, with asleepAfter still at -1.
        for (int step = 1; step <= 150 && asleepAfter < 0; ++step) {
            Step();
            if (body->IsSleeping()) asleepAfter = float(step) * Clock::FixedDeltaTime;
        }
        if (c.asleepAfter < 0) {
            EXPECT_LT(asleepAfter, 0) << "it keeps moving";
        } else {
            EXPECT_NEAR(asleepAfter, c.asleepAfter, 0.1f);
            // Falling asleep clears whatever drift or spin was left below the thresholds.
            ExpectNear(body->LinearVelocity(), {0, 0, 0});
            ExpectNear(body->AngularVelocity(), {0, 0, 0});
        }
        SceneObject::Destroy(&body->GetSceneObject());
        Step();
    }
}

// A sleeping body is not simulated, so losing its support must wake it or it would hang in the
// air. The four ways of removal are tried separately because each takes the shelf away by a
// different call.
TEST_F(RigidBodyTest, ASleepingBodyFallsWhenWhatHoldsItUpGoesAway) {
    enum class Removal { Deactivate, Disable, MoveAway, Destroy };
    for (Removal removal : {Removal::Deactivate, Removal::Disable, Removal::MoveAway, Removal::Destroy}) {
        SCOPED_TRACE(static_cast<int>(removal));
        BoxCollider* shelf = Box("Shelf", {0, 1, 0}, {2, 0.2f, 2});
        // In the Destroy case the object is already gone when the cleanup below asks for it, and a
        // raw pointer kept from here would dangle.
        const Handle<SceneObject> shelfObject(&shelf->GetSceneObject());
        RigidBody* crate = Place("Crate", {0, 1.4f, 0})->AddComponent<RigidBody>();
        crate->GetSceneObject().AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        // The crate drops 0.05 onto the shelf's top at y = 1.1 and has 4 s to settle at about 1.35
        // and fall asleep.
        Step(200);
        ASSERT_TRUE(crate->IsSleeping());
        switch (removal) {
            case Removal::Deactivate:
                shelf->GetSceneObject().SetActive(false);
                break;
            case Removal::Disable:
                shelf->SetEnabled(false);
                break;
            case Removal::MoveAway:
                shelf->GetTransform().SetPosition({5, 1, 0});
                break;
            case Removal::Destroy:
                SceneObject::Destroy(&shelf->GetSceneObject());
                break;
        }
        // 0.4 s of free fall is almost 0.8, enough to bring the crate from 1.35 to well below 1.
        Step(20);
        EXPECT_LT(crate->GetTransform().Position().y, 1.0f);
        SceneObject::Destroy(&crate->GetSceneObject());
        SceneObject::Destroy(shelfObject.Get());
        Step();
    }
}

TEST_F(RigidBodyTest, ChildBodiesWriteBackAfterTheirParents) {
    // Bodies nested like the bones of a ragdoll: each lands where physics put it.
    RigidBody* parent = Ball("Parent", {0, 5, 0});
    RigidBody* child = Ball("Child", {2, 5, 0});
    // The parent link joins the transforms, not the physics: each body keeps its own velocity.
    // Writing a parent's pose moves its children's transforms along, so a child written first
    // would be carried up with the parent and end above y = 5.
    child->GetSceneObject().SetParent(&parent->GetSceneObject());
    parent->SetUseGravity(false);
    child->SetUseGravity(false);
    parent->SetLinearVelocity({0, 1, 0});
    child->SetLinearVelocity({0, 0, -1});
    Step(10);
    ExpectNear(parent->GetTransform().Position(), {0, 5.2f, 0}, 1e-4f);
    ExpectNear(child->GetTransform().Position(), {2, 5, -0.2f}, 1e-4f);
    child->SetLinearVelocity({0, 0, 0});
    Step(10);  // the parent still moves, the child stays where physics holds it
    ExpectNear(child->GetTransform().Position(), {2, 5, -0.2f}, 1e-4f);
}

// The collider's middle is 0.5 below the origin, at y = 4.5. A spin of Pi for 1 s is half a turn,
// which takes the origin from 0.5 above that point to 0.5 below it, y = 4. Turning about the
// origin would leave it at 5.
TEST_F(RigidBodyTest, TheCentreOfMassIsTheMiddleOfTheColliders) {
    // A limb whose capsule hangs below its origin swings down about a joint at the origin; here
    // the same shows as the body turning about its collider's middle, not about its origin.
    SceneObject* limb = Place("Limb", {0, 5, 0});
    auto* capsule = limb->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.1f);
    capsule->SetHeight(1);
    capsule->SetCenter({0, -0.5f, 0});
    auto* body = limb->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetAngularDamping(0);
    body->SetAngularVelocity({0, 0, Pi});
    Step(50);  // half a turn about z through (0, 4.5, 0)
    ExpectNear(limb->GetTransform().Position(), {0, 4, 0}, 0.02f);
}

TEST_F(RigidBodyTest, BadSettingsAreReportedAndReplaced) {
    // Has to exist before the ball is made, since the warnings are logged while its radius and
    // mass are set.
    QuiverTest::LogCapture log;
    RigidBody* body = Ball("Weightless", {0, 3, 0}, -1.0f, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sphere collider on 'Weightless': radius -1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "rigid body on 'Weightless': mass 0"));
    Step(5);
    // The replaced values must be usable in the simulation, not merely reported: a bad mass or
    // radius could otherwise show up as a NaN or infinite position.
    EXPECT_TRUE(std::isfinite(body->GetTransform().Position().y));
    SceneObject* twice = Place("Twice", {0, 0, 0});
    twice->AddComponent<RigidBody>();
    // A second body on the same object is logged as an error, where a bad radius or mass gives
    // only a warning.
    twice->AddComponent<RigidBody>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Twice' has more than one rigid body"));
}

}  // namespace
}  // namespace PhysicsTest
