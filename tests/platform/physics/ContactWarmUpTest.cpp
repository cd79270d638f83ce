// Readying the memory of a scene's contacts as a level loads: it changes nothing of how the
// scene's bodies then move, and a scene with no bodies (or with more than the rehearsal takes)
// is fine.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/physics/bullet/BulletBlockPool.h"
#include "platform/physics/bullet/ContactRehearsal.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

// A heap of capsule limbs and boxes let go over the ground of the current world, standing in for
// a beaten group.
std::vector<RigidBody*> Heap(int count) {
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < count; ++i) {
        SceneObject* limb = SceneObject::Create(fmt::format("Limb{}", i));
        limb->GetTransform().SetPosition({0.3f * (i % 5), 0.4f + 0.35f * (i / 5), 0.1f * (i % 3)});
        if (i % 2) {
            auto* capsule = limb->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.1f);
            capsule->SetHeight(0.5f);
        } else {
            limb->AddComponent<BoxCollider>()->SetSize({0.3f, 0.2f, 0.2f});
        }
        bodies.push_back(limb->AddComponent<RigidBody>());
    }
    return bodies;
}

// Every digit of every pose.
std::string Poses(const std::vector<RigidBody*>& bodies) {
    std::string poses;
    for (const RigidBody* body : bodies) {
        const Vec3 p = body->GetTransform().Position();
        const Quat q = body->GetTransform().Rotation();
        poses += fmt::format("{} {} {} {} {} {} {}\n", p.x, p.y, p.z, q.w, q.x, q.y, q.z);
    }
    return poses;
}

// The heap's poses after a second and a half in a world of its own, with or without warming
// once its bodies are in the simulation.
std::string FallOfAHeap(bool warmFirst) {
    World world;
    world.CreateScene("Heap");
    SceneObject* ground = SceneObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    const std::vector<RigidBody*> bodies = Heap(30);
    world.Frame(Clock::FixedDeltaTime);
    if (warmFirst) PhysicsWorld::Of(world).WarmUpContacts();
    for (int i = 0; i < 75; ++i) world.Frame(Clock::FixedDeltaTime);
    return Poses(bodies);
}

using ContactWarmUpTest = PhysicsFixture;

TEST_F(ContactWarmUpTest, AHeapFallsBitForBitTheSameAfterWarmingUp) {
    EXPECT_EQ(FallOfAHeap(true), FallOfAHeap(false));
}

TEST_F(ContactWarmUpTest, WarmingUpAfterwardsLeavesTheBodiesWhereTheyAre) {
    Ground();
    const std::vector<RigidBody*> bodies = Heap(12);
    Step(30);
    const std::string before = Poses(bodies);
    const std::size_t pairs = Simulation().TouchingPairCount();
    Simulation().WarmUpContacts();
    EXPECT_EQ(Poses(bodies), before);
    EXPECT_EQ(Simulation().TouchingPairCount(), pairs);
    EXPECT_EQ(Simulation().BodyCount(), bodies.size());
}

TEST_F(ContactWarmUpTest, ASceneWithoutBodiesHasNothingToRehearse) {
    Ground();
    Step();
    Simulation().WarmUpContacts();
    const PhysicsDetail::RehearsedContacts none = PhysicsDetail::RehearseContacts({});
    EXPECT_EQ(none.manifolds, 0);
    EXPECT_EQ(none.contactPoints, 0);
}

TEST_F(ContactWarmUpTest, AFallAfterWarmingUpTakesNoBlockPerPairFromTheHeap) {
    Ground();
    Heap(40);
    Step();
    Simulation().WarmUpContacts();
    const std::size_t before = PhysicsDetail::BulletBlockPool::HeapBlocks();
    Step(75);
    // Forty bodies make well over a hundred pairs as they heap up, each some blocks; what may
    // still come from the heap are a few of the scene's own lists growing once (its pair table,
    // its islands), never a block per pair. (Builds with the address sanitiser keep Bullet on
    // the plain heap and count nothing here.)
    EXPECT_LE(PhysicsDetail::BulletBlockPool::HeapBlocks() - before, 8u);
}

}  // namespace
}  // namespace PhysicsTest
