// The physics world's life: made on first use, stepped by its World at the fixed step, and gone
// with that World.

#include <memory>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

// Counts the physics steps it sees, to compare with the body's motion.
class StepCounter : public Component {
public:
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

SphereCollider* DropBall(const Vec3& position) {
    SceneObject* ball = SceneObject::Create("Ball");
    ball->GetTransform().SetPosition(position);
    auto* sphere = ball->AddComponent<SphereCollider>();
    ball->AddComponent<RigidBody>();
    return sphere;
}

TEST(PhysicsWorldTest, TheFirstColliderMakesItAndTheWorldStepsItOncePerFixedStep) {
    World world;
    world.CreateScene("Test");
    EXPECT_EQ(PhysicsWorld::Find(world), nullptr);
    SphereCollider* ball = DropBall({0, 10, 0});
    PhysicsWorld* physics = PhysicsWorld::Find(world);
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(&PhysicsWorld::Of(world), physics);
    EXPECT_EQ(physics->ColliderCount(), 1u);
    EXPECT_EQ(physics->BodyCount(), 1u);

    auto* counter = ball->GetSceneObject().AddComponent<StepCounter>();
    world.Frame(0.1f);  // five fixed steps
    EXPECT_EQ(counter->steps, 5);
    EXPECT_NEAR(ball->AttachedRigidBody()->LinearVelocity().y, -9.81f * 0.1f, 1e-4f);
}

TEST(PhysicsWorldTest, EachWorldHasItsOwnAndItEndsWithItsWorld) {
    auto first = std::make_unique<World>();
    first->CreateScene("First");
    DropBall({0, 10, 0});
    first->Frame(0.02f);
    first.reset();

    // A new World, perhaps at the same address, starts with no physics world of its own.
    auto second = std::make_unique<World>();
    second->CreateScene("Second");
    EXPECT_EQ(PhysicsWorld::Find(*second), nullptr);
    EXPECT_TRUE(Physics::RaycastAll({0, 20, 0}, {0, -1, 0}).empty());
    SphereCollider* ball = DropBall({0, 10, 0});
    second->Frame(0.02f);
    EXPECT_LT(ball->GetTransform().Position().y, 10.0f) << "the new physics world is stepped";
    EXPECT_EQ(PhysicsWorld::Of(*second).BodyCount(), 1u);
}

TEST(PhysicsWorldTest, UnloadingASceneTakesItsCollidersOut) {
    World world;
    Scene& stage = world.CreateScene("Stage");
    world.CreateScene("Other");
    world.SetActiveScene(stage);
    DropBall({0, 10, 0});
    SceneObject::Create("Wall")->AddComponent<BoxCollider>();
    EXPECT_EQ(PhysicsWorld::Of(world).ColliderCount(), 2u);
    world.UnloadSceneAsync(stage);
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_EQ(PhysicsWorld::Of(world).ColliderCount(), 0u);
    EXPECT_EQ(PhysicsWorld::Of(world).BodyCount(), 0u);
}

}  // namespace
}  // namespace PhysicsTest
