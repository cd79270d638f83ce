// The character rig on the real player template: triggers, the release hand-off, weapons and
// visibility, and the physics hold.

#include <gtest/gtest.h>

#include "game/ingame/Arrow.h"
#include "game/ingame/Bow.h"
#include "game/ingame/FirstPersonHand.h"
#include "game/ingame/LayerId.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/ingame/ActorTestSupport.h"

namespace {

using namespace ActorTest;
using Platform::Vec3;
using Project::Character;
using Project::CharacterPart;

// Each test starts from the player that PlayerFixture supplies, with one frame already run. Tests
// that compare state before and after Frames therefore measure from a rig past its first frame,
// not from one just instantiated.
class CharacterTest : public PlayerFixture {
protected:
    CharacterTest() { Frames(1); }
};

TEST_F(CharacterTest, EveryColliderOfTheTemplatesIsOnTheLayerTheRaysLookFor) {
    // One row per collider tree: root is where the search for colliders starts, and layer is what
    // each collider found below it must be on.
    struct Case {
        const char* what;
        Platform::SceneObject* root;
        int layer;
    };
    Platform::SceneObject* enemyObject = Platform::Resources::Instantiate("Ingame/Character/Enemy");
    // Initialize has to come before the table, because the last row dereferences EquippedArrow()
    // while the table is being built. No stage is here to call it, so the test does.
    enemyObject->GetComponent<Project::Enemy>()->Initialize();
    const Case cases[] = {
        // The search rays count hits on PLAYER only: a body part left on another layer could
        // never block an aim line.
        {"player", player->GetSceneObject().Find("Mannequin"), Project::LayerId::PLAYER},
        {"enemy after Initialize", enemyObject->Find("Mannequin"), Project::LayerId::ENEMY},
        {"line-target plane", player->LineTargetPlane(), Project::LayerId::PLAYER_PLANE},
        // The catch ray takes arrows from hits on ARROW, on the arrow's root.
        {"nocked arrow", &enemyObject->GetComponent<Project::Character>()->EquippedArrow()->GetSceneObject(),
         Project::LayerId::ARROW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.root, nullptr);
        std::vector<Platform::Collider*> colliders;
        c.root->GetComponentsInChildren(colliders);
        // An empty list would let the loop below pass without checking anything, so a template
        // that lost its colliders has to fail here.
        ASSERT_FALSE(colliders.empty());
        for (const Platform::Collider* collider : colliders) {
            // A weapon in the hands keeps its own layer (the nocked arrow is made after the change).
            const bool weapon = collider->GetSceneObject().GetComponent<Project::Arrow>() != nullptr;
            // In the enemy's row the nocked arrow also turns up below Mannequin, on ARROW instead
            // of ENEMY, and would fail the check. In the arrow's own row c.layer is ARROW, so
            // nothing is skipped and the arrow is tested.
            if (weapon && c.layer != Project::LayerId::ARROW) continue;
            EXPECT_EQ(collider->GetSceneObject().Layer(), c.layer) << collider->GetSceneObject().Name();
        }
    }
    // The plane is a thin trigger wall and the arrow's catch box is a trigger wider than the arrow.
    const auto* plane = player->LineTargetPlane()->GetComponent<Platform::BoxCollider>();
    EXPECT_TRUE(plane->IsTrigger());
    EXPECT_EQ(plane->Size(), Platform::Vec3(10, 10, 0.1f));
    const auto* catchBox = enemyObject->GetComponent<Project::Character>()
                               ->EquippedArrow()
                               ->GetSceneObject()
                               .GetComponent<Platform::BoxCollider>();
    ASSERT_NE(catchBox, nullptr);
    EXPECT_TRUE(catchBox->IsTrigger());
    EXPECT_GE(catchBox->Size().x, 0.3f);
}

// The pending trigger is a single slot: Dance18 overwrites FrontFlip before the animator has seen
// either. The next frame hands the slot over and empties it, so the same trigger isn't sent again.
TEST_F(CharacterTest, OfTwoTriggersAskedForInOneFrameOnlyTheSecondReachesTheAnimatorAFrameLater) {
    character->SetAnimationTrigger("FrontFlip");
    character->SetAnimationTrigger("Dance18");
    EXPECT_EQ(character->GetAnimator()->CurrentStateName(), "Idle") << "nothing before the next frame";
    Frames(1);
    EXPECT_EQ(character->GetAnimator()->CurrentStateName(), "Dance18");
    EXPECT_FALSE(character->NextAnimationTrigger().has_value());
}

// The immediate call goes straight to the animator and bypasses the pending slot, which is why
// Lose is still waiting there afterwards.
TEST_F(CharacterTest, AnImmediateTriggerFiresAtOnceAndLeavesThePendingOne) {
    character->SetAnimationTrigger("Lose");
    character->SetAnimationTriggerImmediate("BowIdle");
    EXPECT_EQ(character->NextAnimationTrigger(), std::optional<std::string>("Lose"));
    Frames(1);
    // The animator consumes triggers in the order asked for: BowIdle first, then Lose.
    EXPECT_EQ(character->GetAnimator()->CurrentStateName(), "Lose");
}

// The motion goes through the pending slot like any other trigger, so the callback can't run
// inside PlayArrowShootMotion; it waits for the shoot event of the Throw animation.
TEST_F(CharacterTest, TheThrowMotionRunsTheReleaseCallbackExactlyOnce) {
    int released = 0;
    character->PlayArrowShootMotion([&] { ++released; });
    EXPECT_EQ(character->NextAnimationTrigger(), std::optional<std::string>("Throw"));
    Frames(90);  // the whole throw and beyond
    EXPECT_EQ(released, 1);
    // The event is sent by hand a second time. The count stays at 1 only if the stored callback is
    // dropped once it has run; keeping it would release a second arrow.
    character->OnAnimationEvent(Character::SHOOT_EVENT);  // the event firing again
    EXPECT_EQ(released, 1);
}

TEST_F(CharacterTest, EquipBowAndArrowMovesTheBowFromTheBackIntoTheLeftHand) {
    // The pointer is taken before equipping so that the check below can tell a moved bow from a
    // newly made one.
    Project::Bow* back = character->EquippedBow();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTransform().Parent(), character->BackWeaponTrans());
    character->EquipBowAndArrow();
    EXPECT_EQ(character->EquippedBow(), back) << "no second bow";
    EXPECT_EQ(back->GetTransform().Parent(), character->LeftWeaponTrans());
    EXPECT_NEAR(glm::length(back->GetTransform().LocalPosition()), 0, 1e-6f);
    // A quaternion and its negative are the same rotation, so no rotation may read as w = 1 or w =
    // -1; the absolute value accepts both.
    EXPECT_NEAR(glm::abs(back->GetTransform().LocalRotation().w), 1, 1e-6f);
    ASSERT_NE(character->EquippedArrow(), nullptr);
    EXPECT_EQ(character->EquippedArrow()->GetTransform().Parent(), character->RightWeaponTrans());
    EXPECT_EQ(character->EquippedArrow()->GetSceneObject().Layer(), Project::LayerId::ARROW);
    std::vector<Project::Bow*> bows;
    player->GetSceneObject().GetComponentsInChildren(bows, true);
    // Counting over the whole player also catches a copy left behind on the back, which would make
    // this 2.
    EXPECT_EQ(bows.size(), 1u);
}

// Hiding comes first, so the arrows made afterwards have to take over the hidden state on
// creation. CatchArrow's flag picks the hand, true for the left, and CatchedArrows keeps the order
// of the catches.
TEST_F(CharacterTest, AHiddenCharacterGetsItsNewWeaponsHiddenAndShowMeshLeavesCaughtArrowsHidden) {
    character->HideMesh();
    EXPECT_FALSE(character->EquippedBow()->Renderer()->Enabled());
    character->EquipBowAndArrow();
    character->CatchArrow(true);
    character->CatchArrow(false);
    ASSERT_EQ(character->CatchedArrows().size(), 2u);
    Project::Arrow* leftCatch = character->CatchedArrows()[0].Get();
    Project::Arrow* rightCatch = character->CatchedArrows()[1].Get();
    EXPECT_EQ(leftCatch->GetTransform().Parent(), character->LeftWeaponTrans());
    EXPECT_EQ(rightCatch->GetTransform().Parent(), character->RightWeaponTrans());
    const Vec3 turned = leftCatch->GetTransform().LocalEulerAngles();
    // Half a turn can read as 180 or -180 degrees, hence the absolute value.
    EXPECT_NEAR(std::abs(turned.y), 180, 1e-3f) << "turned half round about its local y";
    for (const Project::Arrow* arrow : {character->EquippedArrow(), leftCatch, rightCatch})
        EXPECT_FALSE(arrow->Renderer()->Enabled());
    EXPECT_FALSE(character->EquippedBow()->Renderer()->Enabled());

    character->ShowMesh();
    EXPECT_TRUE(character->IsMeshShown());
    EXPECT_TRUE(character->EquippedArrow()->Renderer()->Enabled());
    EXPECT_TRUE(character->EquippedBow()->Renderer()->Enabled());
    EXPECT_FALSE(leftCatch->Renderer()->Enabled()) << "caught arrows are left as they were";
    for (const auto& member : character->Renderer()->Members()) EXPECT_TRUE(member->Enabled());
}

TEST_F(CharacterTest, VelocitiesAreHeldAtZeroOnlyWhileAnimated) {
    struct Case {
        const char* name;
        bool ragdoll, crash;
        bool held;  // velocities zeroed by the physics step
    } cases[] = {
        {"animated", false, false, true}, {"crashed only", false, true, false}, {"ragdoll", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own player, since a ragdoll or crash from one row would otherwise
        // carry over into the next.
        Project::Player* fresh = SpawnPlayer();
        Character* rig = fresh->Character();
        if (c.ragdoll) rig->ChangeToRagdoll();
        if (c.crash) rig->Crash();
        rig->Rigidbodies().front()->SetLinearVelocity({0, 0, 3});
        // The step is called directly, with no frame between setting the speed and reading it, so
        // only this method can have changed the 3 set above. Zero means held; the crashed and
        // ragdoll rows must keep moving.
        rig->OnPhysicsStep();
        EXPECT_EQ(glm::length(rig->Rigidbodies().front()->LinearVelocity()) == 0, c.held);
        Platform::SceneObject::Destroy(&fresh->GetSceneObject());
        Frames(1);
    }
}

// The catch transforms are set to the first-person hands before the table is checked, so the null
// results for LeftCatch and RightCatch show that GetPartTransform leaves them out on purpose, not
// that they were unset. The value 42 matches no part and must give null as well.
TEST_F(CharacterTest, CatchPartsAreNoPartTransformsEvenAfterSetFPHand) {
    Platform::SceneObject* hands = Platform::Resources::Instantiate("Ingame/Hand/FirstPersonHands");
    auto* left = hands->Find("LeftHand")->GetComponent<Project::FirstPersonHand>();
    auto* right = hands->Find("RightHand")->GetComponent<Project::FirstPersonHand>();
    character->SetFPHand(left, right);
    EXPECT_EQ(character->LeftCatchTrans(), &left->GetTransform());
    EXPECT_EQ(character->RightCatchMarkerTrans(), &right->GetTransform());
    struct Case {
        CharacterPart part;
        Platform::Transform* expected;
    } cases[] = {{CharacterPart::Head, character->HeadTrans()},
                 {CharacterPart::Body, character->BodyTrans()},
                 {CharacterPart::LeftHand, character->LeftHandTrans()},
                 {CharacterPart::RightHand, character->RightHandTrans()},
                 {CharacterPart::LeftFoot, character->LeftFootTrans()},
                 {CharacterPart::RightFoot, character->RightFootTrans()},
                 {CharacterPart::LeftCatch, nullptr},
                 {CharacterPart::RightCatch, nullptr},
                 {static_cast<CharacterPart>(42), nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.part));
        EXPECT_EQ(character->GetPartTransform(c.part), c.expected);
        // Values 0 to 5 are the dodge parts. Without this check, a part missing from the template
        // would be null on both sides of the comparison above and pass.
        if (static_cast<int>(c.part) < 6) {
            EXPECT_NE(c.expected, nullptr) << "the template sets every dodge part";
        }
    }
}

}  // namespace
