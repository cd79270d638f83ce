// Trigger and collision notifications: enter, one stay per step, exit; every component of both
// objects hears them; objects that leave end their contacts.

#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using ContactTest = PhysicsFixture;

// Counts the notifications of its object without recording them.
class Tally : public Component {
public:
    int triggers = 0;
    int collisions = 0;
    void OnTriggerEnter(Collider&) override { ++triggers; }
    void OnTriggerStay(Collider&) override { ++triggers; }
    void OnTriggerExit(Collider&) override { ++triggers; }
    void OnCollisionEnter(const Collision&) override { ++collisions; }
    void OnCollisionStay(const Collision&) override { ++collisions; }
    void OnCollisionExit(const Collision&) override { ++collisions; }
};

std::vector<std::string> Repeat(const std::string& event, int times) { return std::vector<std::string>(times, event); }

TEST_F(ContactTest, ABodyPassingThroughATriggerGetsEnterOneStayPerStepAndExitOnBothSides) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    auto* zoneLog = zone->GetSceneObject().AddComponent<ContactLog>();
    auto* zoneTally = zone->GetSceneObject().AddComponent<Tally>();
    RigidBody* mover = Ball("Mover", {-3, 0, 0}, 0.25f);
    // Kinematic, so gravity leaves it where the test puts it and the SetPosition calls below
    // decide what it touches.
    mover->SetIsKinematic(true);
    auto* moverLog = mover->GetSceneObject().AddComponent<ContactLog>();
    Step();
    EXPECT_TRUE(zoneLog->events.empty());

    mover->GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"TriggerEnter Mover"}));
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"TriggerEnter Zone"}));
    Step(3);
    EXPECT_EQ(zoneLog->Count("TriggerStay Mover"), 3);
    mover->GetTransform().SetPosition({3, 0, 0});
    // Two steps, not one: the first brings the exit, and the exact comparison below then shows
    // that the second adds neither a stay nor another exit.
    Step(2);
    std::vector<std::string> expected{"TriggerEnter Mover"};
    for (const auto& e : Repeat("TriggerStay Mover", 3)) expected.push_back(e);
    expected.push_back("TriggerExit Mover");
    EXPECT_EQ(zoneLog->events, expected);
    EXPECT_EQ(moverLog->Count("TriggerExit Zone"), 1);
    // Enter, stay and exit go into one sum, so the pass comes to 1 + 3 + 1 = 5.
    EXPECT_EQ(zoneTally->triggers, 5) << "every component of the object hears it";
    EXPECT_EQ(zoneTally->collisions, 0);
}

TEST_F(ContactTest, TwoStaticCollidersNeverReport) {
    auto* a = Box("A", {0, 0, 0}, {1, 1, 1}, true)->GetSceneObject().AddComponent<ContactLog>();
    // The boxes overlap by 0.8 along x and one is a trigger, so the missing rigid body is what
    // keeps both logs empty.
    auto* b = Box("B", {0.2f, 0, 0}, {1, 1, 1})->GetSceneObject().AddComponent<ContactLog>();
    Step(3);
    EXPECT_TRUE(a->events.empty());
    EXPECT_TRUE(b->events.empty());
}

TEST_F(ContactTest, AFallingBodyGetsCollisionEnterStayAndExitWithContactPoints) {
    BoxCollider* ground = Ground();
    auto* groundLog = ground->GetSceneObject().AddComponent<ContactLog>();
    RigidBody* ball = Ball("Ball", {1, 1, 0}, 0.25f);
    auto* ballLog = ball->GetSceneObject().AddComponent<ContactLog>();
    Step(50);
    ASSERT_FALSE(ballLog->events.empty());
    EXPECT_EQ(ballLog->events.front(), "CollisionEnter Ground");
    EXPECT_EQ(groundLog->events.front(), "CollisionEnter Ball");
    EXPECT_EQ(ballLog->Count("CollisionEnter Ground"), 1) << "a resting body stays in contact";
    EXPECT_GT(ballLog->Count("CollisionStay Ground"), 10);
    // A reference into the log, read before the next Step because a later notification adds to the
    // list and may move its entries.
    const Collision& landing = ballLog->collisions.front();
    EXPECT_EQ(landing.collider, ground);
    ASSERT_FALSE(landing.contacts.empty());
    ExpectNear(landing.contacts[0].point, {1, 0, 0}, 0.05f);
    // The normal points from the other object towards the one that is told: up for the ball, down
    // for the ground.
    ExpectNear(landing.contacts[0].normal, {0, 1, 0}, 1e-3f);
    ExpectNear(groundLog->collisions.front().contacts[0].normal, {0, -1, 0}, 1e-3f);

    // Lifts the ball clear by hand; one step of falling cannot bring it back 2.75, so that step
    // has to report the exit.
    ball->GetTransform().SetPosition({1, 3, 0});
    Step();
    EXPECT_EQ(ballLog->events.back(), "CollisionExit Ground");
    EXPECT_EQ(groundLog->events.back(), "CollisionExit Ball");
    // An exit carries no points, so a handler must not index contacts there without looking.
    EXPECT_TRUE(ballLog->collisions.back().contacts.empty());
}

TEST_F(ContactTest, DeactivationEndsAContactWithAnExitForTheSideStillActive) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->GetSceneObject().AddComponent<ContactLog>();
    RigidBody* inside = Ball("Inside", {0, 0, 0});
    // Without gravity the ball stays in the zone, so the later exit can come from the deactivation
    // alone.
    inside->SetUseGravity(false);
    auto* insideLog = inside->GetSceneObject().AddComponent<ContactLog>();
    Step(2);
    ASSERT_EQ(zoneLog->Count("TriggerEnter Inside"), 1);
    inside->GetSceneObject().SetActive(false);
    Step();
    EXPECT_EQ(zoneLog->events.back(), "TriggerExit Inside");
    EXPECT_EQ(insideLog->Count("TriggerExit Zone"), 0) << "an inactive object hears nothing";
    inside->GetSceneObject().SetActive(true);
    Step();
    // Coming back counts as a fresh contact: an enter, not a stay carried on from before.
    EXPECT_EQ(zoneLog->events.back(), "TriggerEnter Inside");

    // A destroyed one ends the contact without a notification (nothing is left to name).
    zoneLog->Clear();
    SceneObject::Destroy(&inside->GetSceneObject());
    // Destruction is not immediate: of these two steps one still sees the pair and gives a stay,
    // the other gives nothing.
    Step(2);
    EXPECT_EQ(zoneLog->Count("TriggerExit Inside"), 0);
    EXPECT_EQ(zoneLog->Count("TriggerStay Inside"), 1) << "the step of the frame it was destroyed in";
}

TEST_F(ContactTest, ATriggerRidingOnABodyMeetsStaticColliders) {
    BoxCollider* wall = Box("Wall", {0, 0, 5}, {4, 4, 0.2f});
    auto* wallLog = wall->GetSceneObject().AddComponent<ContactLog>();
    SceneObject* arrow = Place("Arrow", {0, 0, 0});
    arrow->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* body = arrow->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetLinearVelocity({0, 0, 10});
    // At 10 per second and 0.02 s a step, 30 steps carry the arrow about 6, past the wall centred
    // on z = 5.
    Step(30);
    EXPECT_EQ(wallLog->Count("TriggerEnter Arrow"), 1);
    EXPECT_GT(arrow->GetTransform().Position().z, 5.5f) << "a trigger pushes nothing and is not stopped";
}

TEST_F(ContactTest, AHandlerMayDeactivateOrDestroyWhatItTouches) {
    // Deactivates what enters, the way a pickup would.
    class Collector : public Component {
    public:
        // Changes the world from inside a notification, while other balls of the same step may
        // still wait for theirs.
        void OnTriggerEnter(Collider& other) override { other.GetSceneObject().SetActive(false); }
    };
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->GetSceneObject().AddComponent<Collector>();
    std::vector<RigidBody*> balls;
    for (int i = 0; i < 3; ++i) {
        // Centres at x = 0, 0.3 and 0.6, all inside the zone, which reaches to x = 1, so all three
        // touch it from the start.
        balls.push_back(Ball("Ball" + std::to_string(i), {0.3f * float(i), 0, 0}));
        balls.back()->SetUseGravity(false);
    }
    Step(3);
    for (RigidBody* ball : balls) EXPECT_FALSE(ball->GetSceneObject().ActiveSelf());
    // The zone has no rigid body, so the count drops to zero once the three balls have left the
    // simulation.
    EXPECT_EQ(Simulation().BodyCount(), 0u);
}

}  // namespace
}  // namespace PhysicsTest
