// Contacts that push nothing - a trigger overlapping falling bodies, kinematic bodies resting on
// the stage or on each other - come and go without changing how simulated bodies move: the same
// pile falls bit for bit the same beside them. (The solver takes contacts in the order their
// objects were made, and two unsimulated objects make no contacts at all.)

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace Platform;

SceneObject* BoxAt(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
    SceneObject* object = SceneObject::Create(name);
    object->GetTransform().SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return object;
}

RigidBody* BodyOn(SceneObject& object, bool kinematic) {
    auto* body = object.AddComponent<RigidBody>();
    body->SetIsKinematic(kinematic);
    return body;
}

// A pile of boxes and balls knocked over onto the ground, with or without bystanders; the poses
// of the pile's bodies after two seconds, every digit written out.
std::string FallOfAPile(bool withBystanders) {
    World world;
    world.CreateScene("Pile");
    BoxAt("Ground", {0, -0.5f, 0}, {40, 1, 40});
    std::vector<RigidBody*> pile;
    for (int level = 0; level < 4; ++level)
        for (int i = 0; i < 3; ++i) {
            SceneObject* box = BoxAt(fmt::format("Box{}{}", level, i), {0.45f * i, 0.25f + 0.52f * level, 0.1f * level},
                                     {0.4f, 0.5f, 0.4f});
            pile.push_back(BodyOn(*box, false));
        }
    for (int i = 0; i < 4; ++i) {
        SceneObject* ball = SceneObject::Create(fmt::format("Ball{}", i));
        ball->GetTransform().SetPosition({0.3f * i, 2.6f + 0.3f * i, 0.05f});
        ball->AddComponent<SphereCollider>()->SetRadius(0.15f);
        pile.push_back(BodyOn(*ball, false));
    }
    SceneObject* passingTrigger = nullptr;
    if (withBystanders) {
        // Kinematic crates on the stage and on each other, away from the pile.
        for (int i = 0; i < 5; ++i)
            BodyOn(*BoxAt(fmt::format("Crate{}", i), {8, 0.4f + 0.7f * i, 0}, {1, 0.8f, 1}), true);
        // A trigger the pile falls through, and one that comes and goes.
        BoxAt("Zone", {0.5f, 1, 0}, {3, 2, 3}, true);
        passingTrigger = BoxAt("Passing", {0.5f, 0.5f, 0.5f}, {1, 1, 1}, true);
    }
    for (RigidBody* body : pile) body->AddForce({1.5f, 0, 0.5f}, ForceMode::Impulse);
    for (int step = 0; step < 100; ++step) {
        if (passingTrigger && step == 20) passingTrigger->SetActive(false);
        if (passingTrigger && step == 40) passingTrigger->SetActive(true);
        world.Frame(Clock::FixedDeltaTime);
    }
    std::string poses;
    for (RigidBody* body : pile) {
        const Vec3 p = body->GetTransform().Position();
        const Quat q = body->GetTransform().Rotation();
        poses += fmt::format("{} {} {} {} {} {} {}\n", p.x, p.y, p.z, q.w, q.x, q.y, q.z);
    }
    return poses;
}

TEST(ContactOrderTest, BystandersThatPushNothingLeaveAFallBitForBitAsItWas) {
    const std::string alone = FallOfAPile(false);
    const std::string beside = FallOfAPile(true);
    EXPECT_EQ(beside, alone);
}

TEST(ContactOrderTest, TwoUnsimulatedObjectsMakeNoContactsButATriggerStillSeesAKinematicBody) {
    World world;
    world.CreateScene("Pairs");
    BoxAt("Ground", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject* crate = BoxAt("Crate", {0, 0.4f, 0}, {1, 1, 1});  // sunk 0.1 into the ground
    BodyOn(*crate, true);
    SceneObject* other = BoxAt("Other", {0, 1.2f, 0}, {1, 1, 1});  // overlapping the crate
    BodyOn(*other, true);
    BoxAt("Zone", {0, 1, 0}, {2, 2, 2}, true);
    world.Frame(Clock::FixedDeltaTime);
    // Zone against each crate; no crate against the ground or the other crate.
    EXPECT_EQ(PhysicsWorld::Of(world).TouchingPairCount(), 2u);
}

}  // namespace

namespace {

TEST(LayerCollisionTest, IgnoredLayersPassThroughAndReportNothingWhileRaysStillHitThem) {
    World world;
    world.CreateScene("Layers");
    SceneObject* ground = BoxAt("Ground", {0, -0.5f, 0}, {40, 1, 40});
    ground->SetLayer(3);
    SceneObject* zone = BoxAt("Zone", {5, 1, 0}, {2, 2, 2}, true);
    zone->SetLayer(9);
    SceneObject* ball = SceneObject::Create("Ball");
    ball->GetTransform().SetPosition({0, 1, 0});
    ball->SetLayer(4);
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    BodyOn(*ball, false);
    SceneObject* crate = BoxAt("Crate", {5, 1, 0}, {1, 1, 1});  // inside the zone
    BodyOn(*crate, true);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    Physics::IgnoreLayerCollision(4, 3);
    Physics::IgnoreLayerCollision(9, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 4)) << "both ways";
    for (int i = 0; i < 50; ++i) world.Frame(Clock::FixedDeltaTime);
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f) << "fell through the ground";
    EXPECT_EQ(PhysicsWorld::Of(world).TouchingPairCount(), 0u) << "the zone does not see the crate";
    EXPECT_EQ(Physics::RaycastAll({0, 5, 0}, {0, -1, 0}, 5.4f).size(), 1u) << "rays hit the ground";
    EXPECT_EQ(Physics::RaycastAll({5, 5, 0}, {0, -1, 0}, 4.2f).size(), 2u) << "and the zone, and the crate";

    Physics::IgnoreLayerCollision(9, 0, false);
    world.Frame(Clock::FixedDeltaTime);
    EXPECT_EQ(PhysicsWorld::Of(world).TouchingPairCount(), 1u) << "set back, the zone sees the crate again";
    QuiverTest::LogCapture log;
    Physics::IgnoreLayerCollision(32, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layers are 0 to 31"));
}

}  // namespace
