// Arrows in flight under the game's slow motion, and the first-person hands' grip.

#include <gtest/gtest.h>

#include "framework/helpers/ObjectExtensionMethods.h"
#include "game/ingame/Arrow.h"
#include "game/ingame/FirstPersonHand.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/ingame/ActorTestSupport.h"

namespace {

using namespace ActorTest;
using Platform::Vec3;
using Project::Arrow;
using Project::FirstPersonHand;

// Flies arrows made by the player's character through frames of 1/60 s and checks how far they get
// and what their trail does when the time scale changes or a shot is cancelled. The hand tests
// take the same kind of arrow, already stopped, and give it to the left hand to check its parent,
// pose, callback and removal. Calls on an arrow or hand set its state, and the frames run
// afterwards carry out flight, waits and destruction, so most checks follow a counted number of
// frames.
class ArrowAndHandTest : public PlayerFixture {
protected:
    // A loose arrow at the origin, made by the player's character.
    Arrow* LooseArrow() { return character->CreateArrow(nullptr); }
};

TEST_F(ArrowAndHandTest, AnArrowCoversVelocityTimesItsTimeScalePerSecondOfFrameTime) {
    struct Case {
        float timeScale;
        float metresAfterOneSecond;  // 10 m/s x 1 s x scale
    } cases[] = {{1, 10}, {0.3f, 3}, {0.05f, 0.5f}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Arrow* arrow = LooseArrow();
        ASSERT_NE(arrow, nullptr);
        arrow->Shoot({0, 0, 10});
        arrow->SetTimeScale(c.timeScale);
        // Sixty frames of 1/60 s make one second, so at scale 0.3 the arrow ends at 10 x 0.3 = 3
        // m.
        Frames(60);
        EXPECT_NEAR(arrow->GetTransform().Position().z, c.metresAfterOneSecond, 1e-3f);
        // The next case makes its own arrow, so this one must not fly on through its frames.
        Platform::SceneObject::Destroy(&arrow->GetSceneObject());
    }
}

TEST_F(ArrowAndHandTest, TimeScaleZeroFreezesFlightAndTrailAndOneResumesThem) {
    Arrow* arrow = LooseArrow();
    arrow->Shoot({0, 0, 6});
    Frames(10);
    Platform::ParticleSystem* trail = arrow->Particle();
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->GetSceneObject().ActiveSelf()) << "the trail shows while the arrow flies";
    // The age of particle 0 is read below, so an empty trail has to end the test here.
    ASSERT_GT(trail->ParticleCount(), 0u);
    arrow->SetTimeScale(0);
    const float z = arrow->GetTransform().Position().z;
    const std::size_t count = trail->ParticleCount();
    const float age = trail->Particles()[0].age;
    // Half a second, in which an unfrozen arrow would cover 3 m.
    Frames(30);
    EXPECT_FLOAT_EQ(arrow->GetTransform().Position().z, z);
    EXPECT_EQ(trail->ParticleCount(), count);
    EXPECT_FLOAT_EQ(trail->Particles()[0].age, age);
    arrow->SetTimeScale(1);
    Frames(6);  // 0.1 s at 6 m/s
    // Flight goes on from the frozen position without making up the 30 frozen frames: 0.6 m
    // further, not 3.6 m.
    EXPECT_NEAR(arrow->GetTransform().Position().z, z + 0.6f, 1e-3f);
}

TEST_F(ArrowAndHandTest, CancelThenShootRestartsFromWhereTheArrowStopped) {
    Arrow* arrow = LooseArrow();
    EXPECT_FALSE(arrow->Particle()->GetSceneObject().ActiveSelf()) << "no trail before the shot";
    arrow->Shoot({0, 0, 6});
    Frames(10);  // 1 m
    arrow->CancelShoot();
    EXPECT_FALSE(arrow->IsShooted());
    EXPECT_FALSE(arrow->Particle()->GetSceneObject().ActiveSelf());
    // An arrow still in flight would reach 2 m in these frames.
    Frames(10);
    EXPECT_NEAR(arrow->GetTransform().Position().z, 1, 1e-3f) << "stopped where it was";
    // The second shot is at right angles to the first, so an unchanged z shows that nothing of the
    // old velocity is left.
    arrow->Shoot({3, 0, 0});
    Frames(20);  // 1 m along x
    EXPECT_NEAR(arrow->GetTransform().Position().x, 1, 1e-3f);
    EXPECT_NEAR(arrow->GetTransform().Position().z, 1, 1e-3f);
    EXPECT_EQ(arrow->Character(), character) << "the maker is remembered";
}

class HandGripTest : public ArrowAndHandTest {
protected:
    HandGripTest() {
        Platform::SceneObject* hands = Platform::Resources::Instantiate("Ingame/Hand/FirstPersonHands");
        left = hands->Find("LeftHand")->GetComponent<FirstPersonHand>();
        // The hand's pose at this call is the one ResetTransform must bring back, so no test may
        // move the hand earlier.
        left->Initialize();
    }
    // An arrow flying towards the player, as a caught one is handed over: stopped.
    Arrow* CaughtArrow(const Vec3& at) {
        Arrow* arrow = LooseArrow();
        arrow->GetTransform().SetPosition(at);
        // The slight sideways aim gives a rotation off the axes, so a grip that lost it would
        // show.
        arrow->GetTransform().LookAt(at + Vec3(0.2f, 0, -1));
        arrow->Shoot({0, 0, -5});
        // No frame runs between the shot and its cancelling, so the arrow is still at the given
        // position.
        arrow->CancelShoot();
        return arrow;
    }
    FirstPersonHand* left = nullptr;
};

TEST_F(HandGripTest, TheGripHoldsTheArrowBehindItsTipAndKeepsItsFlightDirection) {
    Arrow* arrow = CaughtArrow({0.5f, 1.4f, 3});
    const Platform::Quat flight = arrow->GetTransform().Rotation();
    left->PlayGripAnimation(arrow);
    const Platform::Transform& anchor = *left->WeaponTrans();
    EXPECT_EQ(arrow->GetTransform().Parent(), &anchor);
    // The gripped point lies 0.75 ahead of the arrow's origin along its forward axis, and is
    // compared with the anchor in world space.
    const Vec3 gripPoint = arrow->GetTransform().Position() + 0.75f * arrow->GetTransform().Forward();
    EXPECT_NEAR(glm::length(gripPoint - anchor.Position()), 0, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(glm::abs(glm::dot(arrow->GetTransform().Rotation(), flight)), 1, 1e-5f);
    Frames(1);
    EXPECT_EQ(left->GetAnimator()->CurrentStateName(), "Grip");
}

TEST_F(HandGripTest, ASecondGripWithinHalfASecondDropsTheFirstCallbackAndKeepsBothArrows) {
    int first = 0, second = 0;
    Arrow* a = CaughtArrow({0, 1.4f, 3});
    Arrow* b = CaughtArrow({0.3f, 1.2f, 3});
    left->PlayGripAnimation(a, [&] { ++first; });
    Frames(12);  // 0.2 s
    left->PlayGripAnimation(b, [&] { ++second; });
    // By the end 0.87 s have passed since the first grip, so its callback would have run by now
    // had the second grip not stopped it.
    Frames(40);  // 0.67 s more
    EXPECT_EQ(first, 0) << "the first grip was stopped before its wait ended";
    EXPECT_EQ(second, 1);
    ASSERT_EQ(left->Arrows().size(), 2u);
    // Handles are taken before the removal because a raw pointer cannot tell that its arrow is
    // gone.
    const Platform::Handle<Arrow> heldA(a), heldB(b);
    left->RemoveArrows();
    Frames(1);
    EXPECT_TRUE(left->Arrows().empty());
    EXPECT_FALSE(heldA) << "destroyed";
    EXPECT_FALSE(heldB) << "destroyed";
}

TEST_F(HandGripTest, ResetTransformRestoresThePoseOfInitializeWhateverMovedTheHand) {
    const Vec3 position = left->GetTransform().LocalPosition();
    const Platform::Quat rotation = left->GetTransform().LocalRotation();
    // The hand is moved in world space while the checks compare local values, so the reset has to
    // restore the pose relative to the parent.
    left->GetTransform().SetPosition({3, 4, 5});
    left->GetTransform().SetEulerAngles({10, 20, 30});
    left->ResetTransform();
    EXPECT_NEAR(glm::length(left->GetTransform().LocalPosition() - position), 0, 1e-5f);
    EXPECT_NEAR(glm::abs(glm::dot(left->GetTransform().LocalRotation(), rotation)), 1, 1e-5f);
}

}  // namespace
