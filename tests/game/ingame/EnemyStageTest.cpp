// Enemies and the stage component on the real templates: the draw and release, the search ray,
// the group-wise operations, and stages without enemies.

#include <gtest/gtest.h>

#include "game/ingame/Arrow.h"
#include "game/ingame/Bow.h"
#include "game/ingame/IngameRule.h"
#include "game/ingame/LayerId.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "tests/game/ingame/ActorTestSupport.h"

namespace {

using namespace ActorTest;
using Platform::Vec2;
using Platform::Vec3;
using Project::Enemy;
using Project::IngameRule;
using Project::StageMesh;

// Builds stages in code from the enemy template and follows enemies from the draw through the
// release to the arrow in flight, along with the search line and the operations on whole groups. A
// test places its enemies first, which creates the stage root on demand, and then calls Stage() to
// initialize them against the player. PlayArrowMotion starts the draw, UntilReleased steps frames
// until an arrow is in flight, and the checks follow. Setting stageRoot to null makes the next
// placed enemy start a new stage, which is how tests with several cases keep them apart.
class EnemyStageTest : public ActorFixture {
protected:
    EnemyStageTest() { player = SpawnPlayer(); }

    // An enemy template facing the player from z, with the given aim and group, in a stage
    // built by code; Initialize the stage after placing every enemy.
    Enemy* PlaceEnemy(float x, float z, Vec2 aim, int group = 1, float delay = 0) {
        if (!stageRoot) {
            stageRoot = Platform::SceneObject::Create("Stage");
            stageRoot->AddComponent<StageMesh>();
        }
        Platform::SceneObject* object = Platform::Resources::Instantiate("Ingame/Character/Enemy", stageRoot);
        object->GetTransform().SetPosition({x, 0, z});
        // Half a turn about y makes the enemy face -z, towards the player's plane at z = 0. AimAt
        // counts its angles from this facing.
        object->GetTransform().SetEulerAngles({0, 180, 0});
        auto* enemy = object->GetComponent<Enemy>();
        SetTemplateFields(*enemy, group, delay, aim);
        return enemy;
    }
    // The aim from an enemy at (x, 0, z) facing -z to a point of the player's plane.
    static Vec2 AimAt(float x, float z, Vec3 target) {
        const Vec3 d = glm::normalize(target - Vec3(x, IngameRule::CHARACTER_CENTER_HEIGHT, z));
        // The result is pitch, then yaw, in degrees. Both parts of d are negated because straight
        // ahead is -z, which must give a yaw of 0. From (0.5, 0, 8) to the chest at (0, 1.2, 0)
        // the direction is (-0.5, 0, -8) before scaling, so the pitch is 0 and the yaw is
        // atan2(0.5, 8), about 3.6 degrees.
        return {glm::degrees(std::asin(d.y)), glm::degrees(std::atan2(-d.x, -d.z))};
    }
    // At least one enemy must have been placed before, since PlaceEnemy is what creates stageRoot.
    StageMesh* Stage() {
        auto* stage = stageRoot->GetComponent<StageMesh>();
        stage->Initialize(player);
        return stage;
    }
    // Runs frames until the enemy has released (at most 3 s).
    void UntilReleased(Enemy& enemy) {
        for (int i = 0; i < 180 && !enemy.ShootArrowInFlight(); ++i) Frames(1);
        ASSERT_NE(enemy.ShootArrowInFlight(), nullptr) << "the throw never released";
    }

    // Only declared here, because the body needs EnemyTemplateAccess, which has to be defined
    // outside this unnamed namespace.
    static void SetTemplateFields(Enemy& enemy, int group, float delay, Vec2 aim);

    Project::Player* player = nullptr;
    Platform::SceneObject* stageRoot = nullptr;
};

}  // namespace

// The template fields are private; tests set them as a stage file's override would.
namespace Project {
// Enemy must name this struct as a friend for the private writes to compile, so its name and the
// Project namespace have to stay as they are. Inside an unnamed namespace it would be a different
// type without access.
struct EnemyTemplateAccess {
    static void Set(Enemy& enemy, int group, float delay, Platform::Vec2 aim) {
        enemy._groupId = group;
        enemy._shootDelay = delay;
        enemy._aimRotation = aim;
    }
};
}  // namespace Project

namespace {

void EnemyStageTest::SetTemplateFields(Enemy& enemy, int group, float delay, Vec2 aim) {
    Project::EnemyTemplateAccess::Set(enemy, group, delay, aim);
}

TEST_F(EnemyStageTest, AStageWithoutEnemiesHasNoGroupsAndCountsAsDodged) {
    // Made by hand because PlaceEnemy cannot give a stage without also adding an enemy.
    Platform::SceneObject* empty = Platform::SceneObject::Create("EmptyStage");
    auto* stage = empty->AddComponent<StageMesh>();
    stage->Initialize(player);
    EXPECT_EQ(stage->MaxGroupId(), 0);
    EXPECT_EQ(stage->CountEnemyShootArrows(1), 0);
    // With no arrow left to wait for, the group counts as dodged at once.
    EXPECT_TRUE(stage->CheckDodgeCompleted(1));
    // These last three calls have no result to compare; the test passes if they run through with
    // no enemies to act on.
    stage->PlayEnemiesArrowMotion(1);
    stage->BeatEnemies(1);
    stage->SetTimeScale(0.3f);
}

TEST_F(EnemyStageTest, InitializePutsTheEnemyOnItsLayerKinematicWithBowAndArrowInHand) {
    Enemy* enemy = PlaceEnemy(0, 8, {0, 0}, 3);
    StageMesh* stage = Stage();
    // One enemy in group 3 gives 3, so this is the highest id in use and not the number of groups.
    EXPECT_EQ(stage->MaxGroupId(), 3);
    EXPECT_EQ(enemy->GetSceneObject().Find("Mannequin/Hips")->Layer(), Project::LayerId::ENEMY);
    Project::Character* character = enemy->GetCharacter();
    ASSERT_NE(character, nullptr);
    for (const auto& body : character->Rigidbodies()) EXPECT_TRUE(body->IsKinematic());
    ASSERT_NE(character->EquippedBow(), nullptr);
    ASSERT_NE(character->EquippedArrow(), nullptr);
    EXPECT_EQ(character->EquippedBow()->GetSceneObject().Layer(), Project::LayerId::DEFAULT)
        << "made after the layer change";
    // The idle trigger asked for during Initialize needs a frame to reach the animator.
    Frames(1);
    EXPECT_EQ(character->GetAnimator()->CurrentStateName(), "BowIdle");
}

TEST_F(EnemyStageTest, TheSearchLineCountsOnlyThePlayersBodyNotItsPlane) {
    struct Case {
        const char* name;
        Vec3 target;  // where the aim meets the player's plane
        bool hits;
    } cases[] = {{"at the chest", {0, 1.2f, 0}, true}, {"1.5 m wide of the body", {1.5f, 1.2f, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stageRoot = nullptr;
        Enemy* enemy = PlaceEnemy(0.5f, 8, AimAt(0.5f, 8, c.target));
        Stage();
        EXPECT_TRUE(enemy->CheckSearchLineHits()) << "true before the first search";
        Frames(1);
        EXPECT_FALSE(enemy->CheckSearchLineHits()) << "clear before the shot: the ray has no direction";
        enemy->PlayArrowMotion();
        UntilReleased(*enemy);
        Frames(1);
        EXPECT_EQ(enemy->CheckSearchLineHits(), c.hits);
        Platform::LineRenderer* line = enemy->GetLineRenderer();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->StartColor(), (Platform::Rgba{1, 0, 0, 1}));
        EXPECT_NEAR(glm::length(line->GetPosition(0) - enemy->LineStartPosition()), 0, 1e-5f);
        Platform::SceneObject::Destroy(&enemy->GetSceneObject());
        Frames(1);
    }
}

TEST_F(EnemyStageTest, OnlyTheEightNearestCollidersOnTheSearchLineAreExamined) {
    Enemy* enemy = PlaceEnemy(0, 8, {0, 0});
    Stage();
    enemy->PlayArrowMotion();
    UntilReleased(*enemy);
    Frames(1);
    ASSERT_TRUE(enemy->CheckSearchLineHits()) << "the line runs through the player's chest";
    // Ten posts between the enemy and the player, each across the line: the eight nearest hits
    // of the ray are all posts (or nearer things), so the player's body is out of sight.
    std::vector<Platform::SceneObject*> posts;
    for (int i = 0; i < 10; ++i) {
        Platform::SceneObject* post = Platform::SceneObject::Create("Post");
        // The posts stand at z = 2.0, 2.4 and so on up to 5.6. Coming from z = 8 the ray meets the
        // one at 5.6 first, and eight posts take it only as far as z = 2.8, short of the last two
        // posts and the player.
        post->GetTransform().SetPosition({0, IngameRule::CHARACTER_CENTER_HEIGHT, 2.0f + 0.4f * i});
        post->AddComponent<Platform::BoxCollider>()->SetSize({0.3f, 0.3f, 0.1f});
        posts.push_back(post);
    }
    Frames(1);
    EXPECT_FALSE(enemy->CheckSearchLineHits());
    for (Platform::SceneObject* post : posts) Platform::SceneObject::Destroy(post);
    // Two frames leave time for the posts to go and for a search to run without them.
    Frames(2);
    EXPECT_TRUE(enemy->CheckSearchLineHits()) << "in sight again";
}

TEST_F(EnemyStageTest, AZeroDelayAsksForTheThrowWithinPlayArrowMotion) {
    Enemy* now = PlaceEnemy(-1, 8, {0, 0}, 1, 0);
    Enemy* later = PlaceEnemy(1, 8, {0, 0}, 1, 0.4f);
    Stage();
    now->PlayArrowMotion();
    later->PlayArrowMotion();
    // Read before any frame runs, because the next frame hands the pending trigger to the animator
    // and empties the slot.
    EXPECT_EQ(now->GetCharacter()->NextAnimationTrigger(), std::optional<std::string>("Throw"));
    EXPECT_FALSE(later->GetCharacter()->NextAnimationTrigger().has_value());
    // This passes the 0.4 s delay with about six frames to spare, enough for the trigger to wait
    // its one frame and the animator to change state.
    Frames(30);  // 0.5 s
    EXPECT_EQ(later->GetCharacter()->GetAnimator()->CurrentStateName(), "Throw");
}

TEST_F(EnemyStageTest, TheReleaseAimsAtThePlaneOrAtTheLinesEndWhenItMisses) {
    struct Case {
        const char* name;
        Vec2 aim;
        float metresPerSecond;  // length of the arrow's path over 1.3 s
    } cases[] = {
        // From (0, 1.2, 8) straight at the plane's front face (z = 0.05, half its 0.1 thickness):
        // 7.95 m in 1.3 s.
        {"straight", {0, 0}, 7.95f / 1.3f},
        // Turned 90 degrees: the line never meets the plane, so the whole 20 m in 1.3 s.
        {"away", {0, 90}, 20 / 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stageRoot = nullptr;
        Enemy* enemy = PlaceEnemy(0, 8, c.aim);
        Stage();
        enemy->PlayArrowMotion();
        UntilReleased(*enemy);
        Project::Arrow* arrow = enemy->ShootArrowInFlight();
        EXPECT_TRUE(arrow->IsShooted());
        EXPECT_NEAR(glm::length(arrow->Velocity()), c.metresPerSecond, 1e-3f);
        EXPECT_EQ(enemy->GetCharacter()->EquippedArrow(), nullptr) << "the nocked arrow went with the shot";
        EXPECT_GT(glm::dot(arrow->GetTransform().Forward(), glm::normalize(arrow->Velocity())), 0.999f);
        // It leaves from the drawn bow, off the search line, and is on the line once its launch
        // has settled (15 frames of 1/60 s = LAUNCH_BLEND_TIME), where the drawn line starts.
        const Vec3 start = arrow->GetTransform().Position();
        EXPECT_NEAR(glm::length(start - enemy->ShotStartPosition()), 0, 1e-5f);
        EXPECT_GT(glm::length(start - enemy->SearchSrcPosition()), 0.1f);
        Frames(15);
        const Vec3 onLine = enemy->SearchSrcPosition() + arrow->Velocity() * Project::Arrow::LAUNCH_BLEND_TIME;
        EXPECT_NEAR(glm::length(arrow->GetTransform().Position() - onLine), 0, 1e-3f);
        EXPECT_NEAR(glm::length(enemy->LineStartPosition() - onLine), 0, 1e-3f);
        Platform::SceneObject::Destroy(&enemy->GetSceneObject());
        Frames(1);
    }
}

TEST_F(EnemyStageTest, DetachHandsTheStoppedArrowOverAndRemovesOnlyTheLineComponent) {
    Enemy* enemy = PlaceEnemy(0, 8, {0, 0});
    StageMesh* stage = Stage();
    enemy->PlayArrowMotion();
    UntilReleased(*enemy);
    EXPECT_EQ(stage->CountEnemyShootArrows(1), 1);
    Project::Arrow* arrow = enemy->DetachShootArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(stage->CountEnemyShootArrows(1), 0);
    EXPECT_FALSE(arrow->IsShooted());
    EXPECT_FALSE(arrow->Particle()->GetSceneObject().ActiveSelf()) << "no trail";
    // Counted after the detach but before the frame in which the line component disappears, so the
    // number still includes it.
    const std::size_t components = enemy->GetSceneObject().ComponentCount();
    Frames(1);
    EXPECT_EQ(enemy->GetLineRenderer(), nullptr);
    EXPECT_EQ(enemy->GetSceneObject().ComponentCount(), components - 1) << "the line component alone went";
    EXPECT_NE(enemy->GetSceneObject().Find("Mannequin/Hips"), nullptr);
    EXPECT_TRUE(Platform::Handle<Project::Arrow>(arrow)) << "the arrow itself stays";
    // The first call gave the arrow away, so a second one has nothing to return.
    EXPECT_EQ(enemy->DetachShootArrow(), nullptr);
}

TEST_F(EnemyStageTest, TheCounterAttackSendsOneArrowAtEachEnemyOfTheGroupInHalfASecond) {
    // Three enemies share group 2, and the fourth, in group 1, must not be shot at. It stands last
    // so that indices 0 to 2 below are exactly the targets.
    Enemy* enemies[] = {PlaceEnemy(-2, 8, {0, 0}, 2), PlaceEnemy(0, 10, {0, 0}, 2), PlaceEnemy(2, 8, {0, 0}, 2),
                        PlaceEnemy(0, 12, {0, 0}, 1)};
    StageMesh* stage = Stage();
    stage->ShootFromPlayerToAllEnemies(2);
    ASSERT_EQ(player->ShootArrows().size(), 3u);
    Frames(30);  // 0.5 s
    // Arrow i belongs to enemy i, so the arrows must be listed in the order the enemies were
    // placed. They all arrive after the same half second although the enemies stand at different
    // distances, so each arrow's speed follows from its own path.
    for (int i = 0; i < 3; ++i) {
        const Vec3 aimPoint = enemies[i]->GetTransform().Position() + Vec3(0, IngameRule::CHARACTER_CENTER_HEIGHT, 0);
        EXPECT_NEAR(glm::length(player->ShootArrows()[i]->GetTransform().Position() - aimPoint), 0, 1e-3f) << i;
    }
    player->RemoveShootArrows();
    Frames(1);
    EXPECT_TRUE(player->ShootArrows().empty());
}

}  // namespace
