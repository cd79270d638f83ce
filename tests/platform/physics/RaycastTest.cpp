// Ray casts: hit points and order, buffers, length, layers, triggers, and colliders that come
// and go with their objects.

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/RayHit.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using RaycastTest = PhysicsFixture;

// Keeps the order of the hits, so comparing the result with a list checks the sorting as well as
// the contents. A hit without an object becomes "?".
std::vector<std::string> HitNames(const std::vector<RayHit>& hits) {
    std::vector<std::string> names;
    for (const RayHit& hit : hits) names.push_back(hit.GetSceneObject() ? hit.GetSceneObject()->Name() : "?");
    return names;
}

// The direction has length 2, yet the distance must come out in world units. The box is 0.1 deep
// around z = 5, so its near face is at 4.95; a distance counted in multiples of the direction
// would be 2.475. The normal faces back towards the ray's origin.
TEST_F(RaycastTest, ARayThroughATriggerBoxReportsItsColliderObjectPointAndDistance) {
    BoxCollider* plane = Box("Plane", {0, 1, 5}, {10, 10, 0.1f}, true);
    const std::vector<RayHit> hits = Physics::RaycastAll({0.5f, 1.2f, 0}, {0, 0, 2});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].GetCollider(), plane);
    EXPECT_EQ(hits[0].GetSceneObject(), &plane->GetSceneObject());
    ExpectNear(hits[0].Point(), {0.5f, 1.2f, 4.95f});
    EXPECT_NEAR(hits[0].Distance(), 4.95f, 1e-3f);
    ExpectNear(hits[0].Normal(), {0, 0, -1});
}

// Created in the order far, near, middle, so neither creation order nor its reverse gives the
// expected list. Each shape reaches 0.5 towards the ray from its centre, hence 3 - 0.5 = 2.5, then
// 5.5 and 8.5.
TEST_F(RaycastTest, HitsOfEveryShapeComeNearestFirstWhateverTheOrderOfCreation) {
    SceneObject* capsule = Place("Capsule", {0, 0, 9});
    capsule->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
    Box("Box", {0, 0, 3}, {1, 1, 1});
    Place("Sphere", {0, 0, 6})->AddComponent<SphereCollider>()->SetRadius(0.5f);

    const std::vector<RayHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(HitNames(hits), (std::vector<std::string>{"Box", "Sphere", "Capsule"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].Distance(), 2.5f, 2e-3f);
    EXPECT_NEAR(hits[1].Distance(), 5.5f, 2e-3f);
    EXPECT_NEAR(hits[2].Distance(), 8.5f, 2e-3f);
}

TEST_F(RaycastTest, ABufferIsFilledWithTheNearestHitsUpToItsCapacity) {
    // Wall0 stands at z = 10 and Wall4 at z = 2, so the walls created last are the nearest. A
    // buffer that simply took the first three found in creation order would hold the wrong ones.
    for (int i = 0; i < 5; ++i) Box("Wall" + std::to_string(i), {0, 0, 10.0f - 2.0f * float(i)}, {2, 2, 0.2f}, true);
    std::array<RayHit, 3> small;
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, small), 3);
    EXPECT_EQ(small[0].GetSceneObject()->Name(), "Wall4");
    EXPECT_EQ(small[1].GetSceneObject()->Name(), "Wall3");
    EXPECT_EQ(small[2].GetSceneObject()->Name(), "Wall2");

    std::array<RayHit, 8> large;
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, large), 5);
    EXPECT_EQ(large[5].GetCollider(), nullptr) << "slots past the count stay untouched";
    // An empty span is a valid buffer: the count is 0 and nothing is written.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, std::span<RayHit>()), 0);
}

// The near face is at 5000 - 5 = 4995, which a ray limited to 4000 cannot reach.
TEST_F(RaycastTest, RaysHaveNoLengthLimitUnlessGivenOne) {
    Box("FarAway", {0, 0, 5000}, {10, 10, 10});
    const std::vector<RayHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].Distance(), 4995.0f, 0.05f);
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 4000.0f).empty());
}

// The origin at z = 3 lies in the gap between Around, which ends at z = 2, and Ahead, which begins
// at 4.5. A sound ray along +z would therefore hit Ahead after 1.5, so an empty result comes from
// the bad input and not from an empty path. The negative length also must not be taken as a ray
// backwards to Around.
TEST_F(RaycastTest, DegenerateRaysHitNothing) {
    Box("Around", {0, 0, 0}, {4, 4, 4});
    Box("Ahead", {0, 0, 5}, {1, 1, 1});
    std::array<RayHit, 4> buffer;
    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"zero direction", {0, 0, 3}, {0, 0, 0}, Physics::Unlimited},
        {"NaN direction", {0, 0, 3}, {0, nan, 1}, Physics::Unlimited},
        {"NaN origin", {nan, 0, 3}, {0, 0, 1}, Physics::Unlimited},
        {"zero length", {0, 0, 3}, {0, 0, 1}, 0.0f},
        {"negative length", {0, 0, 3}, {0, 0, 1}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Physics::RaycastAll(c.origin, c.direction, c.maxDistance).empty());
        EXPECT_EQ(Physics::RaycastNonAlloc(c.origin, c.direction, buffer, c.maxDistance), 0);
    }
}

// The ray starts at z = 0.5, inside the box (z from -2 to 2) and inside the sphere of radius 3. It
// leaves both on its way to Ahead, so the far side of a shape must not count as a hit either.
TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
    Box("Around", {0, 0, 0}, {4, 4, 4});
    Place("Bubble", {0, 0, 0})->AddComponent<SphereCollider>()->SetRadius(3);
    Box("Ahead", {0, 0, 5}, {1, 1, 1});
    EXPECT_EQ(HitNames(Physics::RaycastAll({0, 0, 0.5f}, {0, 0, 1})), (std::vector<std::string>{"Ahead"}));
}

// Bit n of the mask stands for layer n, so 1u << 13 passes over the nearer Player on layer 8 and
// finds Enemy. The three boxes stand in one line, which makes the mask alone decide the result.
TEST_F(RaycastTest, TheIgnoreRaycastLayerIsNeverHitAndAMaskPicksLayers) {
    BoxCollider* ignored = Box("Ignored", {0, 0, 2}, {1, 1, 1});
    ignored->GetSceneObject().SetLayer(Physics::IgnoreRaycastLayer);
    Box("Player", {0, 0, 4}, {1, 1, 1})->GetSceneObject().SetLayer(8);
    Box("Enemy", {0, 0, 6}, {1, 1, 1})->GetSceneObject().SetLayer(13);

    EXPECT_EQ(HitNames(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), (std::vector<std::string>{"Player", "Enemy"}));
    EXPECT_EQ(HitNames(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::Unlimited, 1u << 13)),
              (std::vector<std::string>{"Enemy"}));
    EXPECT_EQ(
        HitNames(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::Unlimited, 1u << Physics::IgnoreRaycastLayer)),
        (std::vector<std::string>{"Ignored"}))
        << "only the default mask leaves the reserved layer out; a mask that names it hits it";
}

// No step runs between the changes and the rays, so a new layer has to take effect on the very
// next query.
TEST_F(RaycastTest, ALayerChangeReachesTheCollider) {
    BoxCollider* box = Box("Box", {0, 0, 3}, {1, 1, 1});
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
    box->GetSceneObject().SetLayer(Physics::IgnoreRaycastLayer);
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).empty());
    box->GetSceneObject().SetLayer(11);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::Unlimited, 1u << 11).size(), 1u);
}

// Active state is checked without stepping: the collider must leave and rejoin the ray casts at
// once, whether its own object or a parent is switched.
TEST_F(RaycastTest, DeactivationTakesAColliderOutOfRayCastsAndActivationBringsItBack) {
    SceneObject* holder = Place("Holder", {0, 0, 0});
    SceneObject* arrow = Place("Arrow", {0, 0, 3}, holder);
    arrow->AddComponent<BoxCollider>()->SetIsTrigger(true);
    std::array<RayHit, 4> buffer;
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer), 1);

    arrow->SetActive(false);
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer), 0);
    arrow->SetActive(true);
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer), 1);

    holder->SetActive(false);  // through a parent too
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer), 0);
    // An inactive collider still has to pick up this move when it returns. The holder is at the
    // origin, so the box is centred at z = 6 and its near face is at 5.5; a stale pose would give
    // 2.5.
    arrow->GetTransform().SetLocalPosition({0, 0, 6});  // moved while away
    holder->SetActive(true);
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer), 1);
    EXPECT_NEAR(buffer[0].Distance(), 5.5f, 2e-3f);
}

TEST_F(RaycastTest, DisabledAndDestroyedCollidersAreNotHit) {
    BoxCollider* disabled = Box("Disabled", {0, 0, 2}, {1, 1, 1});
    BoxCollider* destroyed = Box("Destroyed", {0, 0, 4}, {1, 1, 1});
    std::array<RayHit, 4> buffer;
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer), 2);

    // Disabling works at once, while Destroy only marks the object until the frame ends, which is
    // why a step follows before the next ray.
    disabled->SetEnabled(false);
    SceneObject::Destroy(&destroyed->GetSceneObject());
    Step();  // destruction happens at the end of the frame
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer), 0);
    // The ray above found nothing and left the buffer alone, so slot 1 still holds the hit on
    // Destroyed from the first query. Such a kept hit must answer with null once its object is
    // gone.
    EXPECT_EQ(buffer[1].GetCollider(), nullptr) << "a hit kept from before does not dangle";
    EXPECT_EQ(buffer[1].GetSceneObject(), nullptr);

    disabled->SetEnabled(true);
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer), 1);
    // The enabled box counts again; the destroyed one has left the simulation for good.
    EXPECT_EQ(Simulation().ColliderCount(), 1u);
}

// There is no Step in this test, so queries themselves must bring collider poses up to date from
// the transforms, including changes inherited from a parent.
TEST_F(RaycastTest, CollidersMovedByCodeAreFoundWhereTheyAreInTheSameFrame) {
    BoxCollider* box = Box("Box", {0, 0, 3}, {1, 1, 1});
    SceneObject* parent = Place("Parent", {0, 0, 0});
    box->GetSceneObject().SetParent(parent);
    parent->GetTransform().SetPosition({10, 0, 0});  // a parent's move carries the child
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).empty());
    EXPECT_EQ(Physics::RaycastAll({10, 0, 0}, {0, 0, 1}).size(), 1u);

    parent->GetTransform().SetLocalScale({1, 1, 4});  // and scale stretches the box
    // The box's local z of 3 is stretched by 4, which puts its centre at 12 and its half depth at
    // 2, so the near face is at z = 10. Scaling only the size or only the offset would give
    // another distance.
    const std::vector<RayHit> hits = Physics::RaycastAll({10, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].Distance(), 10.0f, 2e-3f);
}

TEST_F(RaycastTest, RaysBetweenStepsSeeEveryChangeMadeSinceTheLastOne) {
    // Rays skip the catch-up walk while nothing changed; each change below must still reach the
    // very next ray, with steps (whose write-back moves the falling ball) in between.
    Ground();
    RigidBody* ball = Ball("Ball", {0, 2, 3});
    BoxCollider* box = Box("Box", {0, 0.5f, 6}, {1, 1, 1});
    // Five steps are 0.1 s, in which the ball drops only about 5 cm and stays well above the ray.
    Step(5);
    // Casts at y = 0.2, just above the ground's top face, so the slab is never the answer. Box
    // spans y from 0 to 1 and is in the way whenever it stands at x = 0.
    const auto nearest = [] {
        const std::vector<RayHit> hits = Physics::RaycastAll({0, 0.2f, 0}, {0, 0, 1});
        return hits.empty() ? std::string("none") : hits[0].GetSceneObject()->Name();
    };
    EXPECT_EQ(nearest(), "Box") << "the ball falls from y = 2 and is still above the ray";
    EXPECT_EQ(nearest(), "Box") << "a second ray with nothing changed";

    ball->GetTransform().SetPosition({0, 0.2f, 3});  // put onto the ray by code
    EXPECT_EQ(nearest(), "Ball");
    ball->GetTransform().SetPosition({0, 5, 3});
    EXPECT_EQ(nearest(), "Box");

    // Now nearer than where the ball was, so Box is found at its new place, and the disable, layer
    // and parent changes below each act on a collider that the ray would otherwise hit.
    box->GetTransform().SetPosition({0, 0.5f, 1.5f});
    EXPECT_EQ(nearest(), "Box");
    box->SetEnabled(false);
    EXPECT_EQ(nearest(), "none");
    box->SetEnabled(true);
    box->GetSceneObject().SetLayer(Physics::IgnoreRaycastLayer);
    EXPECT_EQ(nearest(), "none");
    box->GetSceneObject().SetLayer(0);
    SceneObject* holder = Place("Holder", {20, 0, 0});
    box->GetSceneObject().SetParent(holder, false);  // the local pose now counts from x = 20
    EXPECT_EQ(nearest(), "none");

    // After steps the ball is where Bullet moved it: falling from 5 m it lands within 1.2 s
    // (sqrt(2 * 4.75 / 9.81) = 0.98 s) and, 0.25 m in radius, spans the ray at y = 0.2.
    Step(60);
    EXPECT_EQ(nearest(), "Ball");
}

TEST_F(RaycastTest, AfterMovesAloneARayFollowsJustTheMovedCollidersAndFindsEachWhereItIs) {
    // Twenty boxes along x at z = 3; a ray along +z at each box's x finds it.
    std::vector<BoxCollider*> boxes;
    // Spaced 2 apart and 1 wide, so box i is alone at x = 2i: Box7 at 14, Box6 at 12, Box8 at 16.
    for (int i = 0; i < 20; ++i) boxes.push_back(Box("Box" + std::to_string(i), {2.0f * i, 0, 3}, {1, 1, 1}));
    SceneObject* holder = Place("Holder", {0, 0, 0});
    // Keeps the world position, so Box7 is still at x = 14 and later moves only because its holder
    // does.
    boxes[7]->GetSceneObject().SetParent(holder, true);
    const auto hitAt = [](float x) {
        const std::vector<RayHit> hits = Physics::RaycastAll({x, 0, 0}, {0, 0, 1});
        return hits.empty() ? std::string("none") : hits[0].GetSceneObject()->Name();
    };
    EXPECT_EQ(hitAt(14), "Box7");
    // Moves in no particular order, one through a parent, one box moved twice.
    boxes[15]->GetTransform().SetPosition({100, 0, 3});
    // Box3 is moved again below before any ray is cast. Only the last position may count, so x =
    // 101 has to be empty and x = 103 occupied.
    boxes[3]->GetTransform().SetPosition({101, 0, 3});
    // Box7 keeps its offset of 14 from the holder: 88 + 14 = 102. Its own transform is not
    // touched, so the move must be passed down from the parent.
    holder->GetTransform().SetPosition({88, 0, 0});  // Box7 to x = 102
    boxes[3]->GetTransform().SetPosition({103, 0, 3});
    EXPECT_EQ(hitAt(100), "Box15");
    EXPECT_EQ(hitAt(101), "none") << "the first of two moves is gone";
    EXPECT_EQ(hitAt(102), "Box7");
    EXPECT_EQ(hitAt(103), "Box3");
    EXPECT_EQ(hitAt(14), "none");
    EXPECT_EQ(hitAt(12), "Box6") << "what did not move stays";
    // A moved box destroyed before the next ray, and a layer change (which has every collider
    // looked at) among moves.
    boxes[5]->GetTransform().SetPosition({104, 0, 3});
    // The box is still waiting to be followed to x = 104 when it is destroyed. The pending move
    // must not be applied to a collider that no longer exists.
    SceneObject::Destroy(&boxes[5]->GetSceneObject());
    Step();
    boxes[6]->GetTransform().SetPosition({105, 0, 3});
    // The layer change sits between two moves, so handling it must lose neither the one before it
    // (Box6) nor the one after it (Box9).
    boxes[8]->GetSceneObject().SetLayer(Physics::IgnoreRaycastLayer);
    boxes[9]->GetTransform().SetPosition({106, 0, 3});
    EXPECT_EQ(hitAt(104), "none");
    EXPECT_EQ(hitAt(105), "Box6");
    EXPECT_EQ(hitAt(16), "none");
    EXPECT_EQ(hitAt(106), "Box9");
}

// One body carries three colliders, and a ray must name the collider it met, not just the body.
// Head is centred at z = 5 - 1 = 4 with radius 0.2, so it is hit at 3.8, before the shaft's face
// at 4.5. Tip sits 1 higher and is out of the first ray's way.
TEST_F(RaycastTest, EachColliderOfABodyIsReportedAsItself) {
    SceneObject* arrow = Place("Arrow", {0, 0, 5});
    auto* shaft = arrow->AddComponent<BoxCollider>();
    shaft->SetSize({0.1f, 0.1f, 1});
    auto* head = arrow->AddComponent<SphereCollider>();
    head->SetRadius(0.2f);
    head->SetCenter({0, 0, -1});
    auto* tip = arrow->AddComponent<SphereCollider>();
    tip->SetRadius(0.1f);
    tip->SetCenter({0, 1, 0});
    tip->SetIsTrigger(true);
    arrow->AddComponent<RigidBody>()->SetUseGravity(false);

    const std::vector<RayHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].GetCollider(), head);
    EXPECT_EQ(hits[1].GetCollider(), shaft);
    const std::vector<RayHit> above = Physics::RaycastAll({0, 1, 0}, {0, 0, 1});
    ASSERT_EQ(above.size(), 1u);
    EXPECT_EQ(above[0].GetCollider(), tip) << "a trigger riding on a body is hit too";
    EXPECT_EQ(shaft->AttachedRigidBody(), arrow->GetComponent<RigidBody>());
}

// The fixture's world has a scene but no collider, so no physics world has been made. Queries must
// cope with that and must not create one as a side effect.
TEST_F(RaycastTest, WithoutAPhysicsWorldRaysFindNothing) {
    std::array<RayHit, 2> buffer;
    EXPECT_EQ(PhysicsWorld::Find(world), nullptr);
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).empty());
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer), 0);
    EXPECT_EQ(PhysicsWorld::Find(world), nullptr) << "a query makes no physics world";
}

}  // namespace
}  // namespace PhysicsTest
