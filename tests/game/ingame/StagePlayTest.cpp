// The real player and stage templates driven as the in-game scene drives them: an enemy draws,
// releases, and its arrow reaches the player's plane on time; beaten enemies and the crashed
// player fall as ragdolls and come to rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ingame/Arrow.h"
#include "game/ingame/Bow.h"
#include "game/ingame/IngameRule.h"
#include "platform/core/EventLog.h"
#include "platform/physics/Collider.h"
#include "tests/game/ingame/ActorTestSupport.h"
#include "tests/support/EventLogFile.h"

namespace {

using namespace ActorTest;
using Project::Arrow;
using Project::Enemy;
using Project::IngameRule;

// Drives the spawned player and stage templates through whole frames and judges them by what can
// be read back: positions, velocities, bow string, collider depths and the events file. A test
// spawns the player first, since a stage is spawned with the player it belongs to, then starts an
// action such as a draw, a beating or a crash, and steps frames until the result is due. Tests
// that read events open the file before acting and close it before reading. Several tests end by
// turning the fixture's captured log lines into failures, so an unexpected message fails them even
// when every measured value fits.
class StagePlayTest : public ActorFixture {};

TEST_F(StagePlayTest, EveryShippedStageLoadsWithThePlayerWithoutAComplaint) {
    Project::Player* player = SpawnPlayer();
    ASSERT_NE(player, nullptr);
    // One player serves all the stages. Each stage is destroyed and given a frame before the next
    // one is spawned, so a complaint during teardown is caught as well.
    for (int id = 1; id <= IngameRule::STAGE_ID_MAX; ++id) {
        SCOPED_TRACE(StagePath(id));
        Project::StageMesh* stage = SpawnStage(id, player);
        ASSERT_NE(stage, nullptr);
        // Groups count from 1. A stage with none would let the group loop of the shot test further
        // down pass without checking anything.
        EXPECT_GE(stage->MaxGroupId(), 1);
        Frames(2);
        Platform::SceneObject::Destroy(&stage->GetSceneObject());
        Frames(1);
    }
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

TEST_F(StagePlayTest, AnEnemyArrowReachesThePlayersPlaneOnePointThreeLocalSecondsAfterItsRelease) {
    QuiverTest::TempDataFolder folder;
    const std::string eventsPath = folder.Path() + "/events.jsonl";
    ASSERT_TRUE(Platform::EventLog::Open(eventsPath));
    // The scale slows the stage's local time while a frame still advances by FrameTime, so the
    // same flight must end at the same place after more frames.
    for (const float scale : {1.0f, 0.3f}) {
        SCOPED_TRACE(scale);
        Project::Player* player = SpawnPlayer();
        Project::StageMesh* stage = SpawnStage(1, player);
        ASSERT_EQ(stage->AllEnemies().size(), 1u);
        Enemy& enemy = *stage->AllEnemies().front();
        stage->SetTimeScale(scale);
        stage->PlayEnemiesArrowMotion(1);
        int frames = 0;
        // Stops on the first frame with an arrow out, because the flight is counted from that
        // frame. The cap of 300 frames keeps an enemy that never shoots from hanging the test.
        for (; frames < 300 && !enemy.ShootArrowInFlight(); ++frames) Frames(1);
        ASSERT_NE(enemy.ShootArrowInFlight(), nullptr) << "released within 5 s";
        Arrow& arrow = *enemy.ShootArrowInFlight();
        const float startZ = arrow.GetTransform().Position().z;
        // 1.3 local seconds are 1.3 / scale seconds of frame time: 78 frames at 1, 260 at 0.3.
        const int flightFrames =
            static_cast<int>(std::lround(IngameRule::ARROW_MOVE_DURATION_TO_PLAYER_PLANE / (FrameTime * scale)));
        Frames(flightFrames);
        // Velocity is per local second, so the distance covered in one frame shrinks with the
        // scale. At 0.3 the tolerance is 0.3 times the one at 1.
        const float oneFrame = std::abs(arrow.Velocity().z) * FrameTime * scale;
        EXPECT_GT(startZ, 5.0f);
        // The plane is a thin box through the player's origin: the arrow meets its front face.
        const float face = Project::Player::LINE_TARGET_PLANE_THICKNESS / 2;
        EXPECT_NEAR(arrow.GetTransform().Position().z, face, oneFrame) << "at the plane within one frame";
        // Both actors go, so the second scale starts with a fresh player and an enemy that has not
        // shot yet.
        Platform::SceneObject::Destroy(&stage->GetSceneObject());
        Platform::SceneObject::Destroy(&player->GetSceneObject());
        Frames(1);
    }
    Platform::EventLog::Close();
    int shots = 0;
    for (const auto& event : QuiverTest::ReadEventLog(eventsPath)) {
        if (event["event"] != "arrowShot") continue;
        ++shots;
        EXPECT_EQ(event["group"], 1);
        EXPECT_EQ(event["enemy"], "Enemy_1_1");
        // An assertion, not an expectation: indexing a constant JSON array past its end is
        // undefined, so the test has to stop here if the position is short.
        ASSERT_EQ(event["position"].size(), 3u);
        EXPECT_NEAR(event["position"][1].get<float>(), IngameRule::CHARACTER_CENTER_HEIGHT, 1e-4f);
        EXPECT_LT(event["velocity"][2].get<float>(), 0) << "towards the player";
    }
    // One enemy shoots once in each of the two passes. The count also proves that the checks
    // inside the loop ran at all.
    EXPECT_EQ(shots, 2);
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

// How far below the ground (y = 0) a collider reaches.
float Depth(const Platform::Collider& collider) {
    const Platform::ColliderShape shape = collider.Shape();
    const Platform::Transform& t = collider.GetTransform();
    // Starting at ground level means a box wholly above the ground, or a collider without a shape,
    // gives a depth of 0.
    float lowest = 0;
    switch (shape.kind) {
        case Platform::ColliderShape::Kind::Box:
            // The three low bits of the counter choose the side on x, y and z: corner 5 is binary
            // 101 and gives (0.5, -0.5, 0.5). Each corner goes through the transform, so a tilted
            // box is measured at its true lowest corner.
            for (int corner = 0; corner < 8; ++corner) {
                const Platform::Vec3 unit((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f, ((corner >> 2) & 1) - 0.5f);
                lowest = std::min(lowest, t.TransformPoint(shape.center + unit * shape.size).y);
            }
            break;
        case Platform::ColliderShape::Kind::Sphere:
            lowest = t.TransformPoint(shape.center).y - shape.radius;
            break;
        case Platform::ColliderShape::Kind::Capsule: {
            Platform::Vec3 half(0);
            // Distance from the centre to the middle of each round end, along the capsule's own
            // axis. Height 1 and radius 0.2 give 0.3; a height below twice the radius is clamped
            // to 0, which leaves a sphere.
            half[shape.axis] = std::max(0.0f, shape.height / 2 - shape.radius);
            // Either end may be the lower one once the body has tumbled, so both are transformed
            // and the lower taken before the radius is subtracted.
            lowest = std::min(t.TransformPoint(shape.center + half).y, t.TransformPoint(shape.center - half).y) -
                     shape.radius;
            break;
        }
        case Platform::ColliderShape::Kind::None:
            break;
    }
    // Turns a height into a depth: a lowest point at -0.05 gives 0.05, one above the ground gives
    // 0.
    return std::max(0.0f, -lowest);
}

// Watches a character's bodies for 3 s of frames: worst speed over the last 0.1 s, deepest
// collider, and anything not finite.
struct Fall {
    bool finite = true;
    float restSpeed = 0, deepest = 0, hipsY = 10, hipsMovedZ = 0;
};

TEST_F(StagePlayTest, TheBeatenEnemyAndTheCrashedPlayerFallAndComeToRestOnTheGround) {
    QuiverTest::TempDataFolder folder;
    const std::string eventsPath = folder.Path() + "/events.jsonl";
    ASSERT_TRUE(Platform::EventLog::Open(eventsPath));
    Project::Player* player = SpawnPlayer();
    Project::StageMesh* stage = SpawnStage(1, player);
    Enemy& enemy = *stage->AllEnemies().front();
    stage->PlayEnemiesArrowMotion(1);
    for (int i = 0; i < 120 && !enemy.ShootArrowInFlight(); ++i) Frames(1);
    ASSERT_NE(enemy.ShootArrowInFlight(), nullptr);
    // Lets the arrow fly a little, so the enemy is beaten while its shot is still in the air.
    Frames(10);
    // The game's order: the player is hit in one match, the enemies are beaten in another; both
    // fall here at once, far enough apart not to touch.
    const float enemyZ = enemy.GetSceneObject().Find("Mannequin/Hips")->GetTransform().Position().z;
    const float playerZ = player->GetSceneObject().Find("Mannequin/Hips")->GetTransform().Position().z;
    // The flying arrow is taken away before its enemy is beaten, so it cannot take part in the
    // fall.
    stage->RemoveEnemyShootArrows(1);
    stage->BeatEnemies(1);
    player->Crash();
    // Ties each character to its own start and its own results, so one loop can follow both falls
    // over the same frames.
    struct Watched {
        Project::Character* character;
        float startZ;
        Fall fall;
    } watched[] = {{enemy.GetCharacter(), enemyZ, {}}, {player->Character(), playerZ, {}}};
    // At 60 frames a second this is 3 s, of which the last 0.1 s, frames 174 to 179, counts as
    // rest.
    constexpr int FramesToRest = 180, RestFrames = 6;
    for (int frame = 0; frame < FramesToRest; ++frame) {
        Frames(1);
        for (Watched& w : watched) {
            for (const auto& body : w.character->Rigidbodies()) {
                const Platform::Vec3 p = body->GetTransform().Position(), v = body->LinearVelocity();
                // One test covers six numbers: a NaN or an infinity in any of them makes the sum
                // not finite. The flag is never set back, so a single bad frame is enough to fail.
                if (!std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z)) w.fall.finite = false;
                // Speed counts only in the closing frames, since the bodies are meant to move fast
                // before that. The maximum over all bodies means one twitching limb fails the
                // test.
                if (frame >= FramesToRest - RestFrames) w.fall.restSpeed = std::max(w.fall.restSpeed, glm::length(v));
            }
            std::vector<Platform::Collider*> colliders;
            w.character->GetSceneObject().Find("Mannequin")->GetComponentsInChildren(colliders);
            // Unlike the speed, depth is taken on every frame, so sinking in at the moment of
            // impact counts too.
            for (const Platform::Collider* c : colliders) w.fall.deepest = std::max(w.fall.deepest, Depth(*c));
        }
    }
    const char* names[] = {"beaten enemy", "crashed player"};
    const float knockSign[] = {+1, -1};  // enemies are pushed along +z, the player along -z
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const Watched& w = watched[i];
        const Platform::Vec3 hips = w.character->GetSceneObject().Find("Mannequin/Hips")->GetTransform().Position();
        EXPECT_TRUE(w.fall.finite);
        EXPECT_LT(w.fall.restSpeed, 0.05f) << "still after 3 s";
        EXPECT_LT(w.fall.deepest, 0.08f) << "never sinks into the ground";
        EXPECT_LT(hips.y, 0.4f) << "it fell down";
        // The sign folds both directions into one check: a player moved by -0.5 gives -0.5 * -1 =
        // 0.5, which passes.
        EXPECT_GT((hips.z - w.startZ) * knockSign[i], 0) << "knocked the right way";
        EXPECT_TRUE(w.character->IsRagdoll());
    }
    EXPECT_TRUE(player->Character()->IsCrashed());

    Platform::EventLog::Close();
    std::vector<std::string> moments;
    for (const auto& event : QuiverTest::ReadEventLog(eventsPath)) {
        if (event["event"] == "enemyBeaten") {
            EXPECT_EQ(event["group"], 1);
            EXPECT_EQ(event["enemy"], "Enemy_1_1");
        }
        // The shot that came before the fall is left out. What remains must be exactly one event
        // for each character, in the order of the BeatEnemies and Crash calls above.
        if (event["event"] != "arrowShot") moments.push_back(event["event"]);
    }
    EXPECT_EQ(moments, (std::vector<std::string>{"enemyBeaten", "playerCrashed"}));
}

}  // namespace

namespace {

TEST_F(StagePlayTest, EveryShippedEnemysShotMeetsThePlayersPlaneNearTheBodyAndGroupsShootTogether) {
    Project::Player* player = SpawnPlayer();
    // The player stands at the origin, so this is the middle of the body the shots are aimed near.
    const Platform::Vec3 centre(0, IngameRule::CHARACTER_CENTER_HEIGHT, 0);
    for (int id = 1; id <= IngameRule::STAGE_ID_MAX; ++id) {
        Project::StageMesh* stage = SpawnStage(id, player);
        for (int group = 1; group <= stage->MaxGroupId(); ++group) {
            SCOPED_TRACE(testing::Message() << StagePath(id) << " group " << group);
            stage->PlayEnemiesArrowMotion(group);
            // The first arrow of the group opens the catch window 0.6 s later: every arrow of the
            // group must be out by then.
            int firstShot = -1;
            for (int frame = 0; frame < 240; ++frame) {
                Frames(1);
                const int out = stage->CountEnemyShootArrows(group);
                if (out > 0 && firstShot < 0) firstShot = frame;
                bool all = true;
                for (const auto& enemy : stage->AllEnemies())
                    if (enemy->GroupId() == group && !enemy->ShootArrowInFlight()) all = false;
                if (all) {
                    // With the first arrow out at frame 60 and the last at frame 75, the gap is 15
                    // / 60 = 0.25 s and passes; a gap of 40 frames, 0.67 s, fails. If the group is
                    // never complete within 240 frames this line is not reached, and the assertion
                    // below names the enemy that did not shoot.
                    EXPECT_LT((frame - firstShot) * FrameTime, IngameRule::SLOW_MOTION_START_TIME_FROM_ARROW_SHOOT);
                    break;
                }
            }
            for (const auto& enemy : stage->AllEnemies()) {
                if (enemy->GroupId() != group) continue;
                Project::Arrow* arrow = enemy->ShootArrowInFlight();
                ASSERT_NE(arrow, nullptr) << enemy->GetSceneObject().Name() << " never shot";
                // The end of the flight is worked out, not played: start plus constant velocity
                // times the flight time. That keeps a run over every group of every stage short.
                const Platform::Vec3 landing =
                    enemy->SearchSrcPosition() + arrow->Velocity() * IngameRule::ARROW_MOVE_DURATION_TO_PLAYER_PLANE;
                EXPECT_NEAR(landing.z, Project::Player::LINE_TARGET_PLANE_THICKNESS / 2, 0.01f)
                    << enemy->GetSceneObject().Name() << " misses the plane";
                EXPECT_LT(glm::length(landing - centre), 1.5f) << enemy->GetSceneObject().Name();
            }
            // Clears the group's arrows so the next group draws with none of them left in flight.
            stage->RemoveEnemyShootArrows(group);
        }
        Platform::SceneObject::Destroy(&stage->GetSceneObject());
        Frames(1);
    }
}

}  // namespace

namespace {

// A point given in a transform's frame.
Platform::Vec3 InFrameOf(const Platform::Transform& frame, const Platform::Vec3& world) {
    // Undoes the position first and then the rotation. Scale is left out, so lengths stay in world
    // units: in an unrotated frame at (0, 1, 0), the point (0, 1.5, 0.2) becomes (0, 0.5, 0.2).
    return glm::inverse(frame.Rotation()) * (world - frame.Position());
}

TEST_F(StagePlayTest, AnArrowLeavesFromTheDrawnBowAndOneThatHitsStaysInTheChestAsThePlayerFalls) {
    Project::Player* player = SpawnPlayer();
    Project::StageMesh* stage = SpawnStage(1, player);
    Enemy& enemy = *stage->AllEnemies().front();
    const Project::Bow* bow = enemy.GetCharacter()->EquippedBow();
    ASSERT_NE(bow, nullptr);
    // The middle of the undrawn string in the bow's own frame. Drawing raises its y, so the depth
    // of a draw is y minus this offset.
    const Platform::Vec3 straight(0, Project::Bow::STRING_OFFSET, 0);
    Frames(30);
    EXPECT_NEAR(glm::length(bow->StringMiddle() - straight), 0, 1e-5f) << "the arrow held low draws nothing";

    // The string follows the nock back to the cheek (0.75 behind the grip), then snaps straight.
    stage->PlayEnemiesArrowMotion(1);
    float deepestDraw = 0;
    for (int i = 0; i < 120 && !enemy.ShootArrowInFlight(); ++i) {
        Frames(1);
        // The maximum is kept because the string is straight again soon after the release, when a
        // single reading would show no draw.
        deepestDraw = std::max(deepestDraw, bow->StringMiddle().y - Project::Bow::STRING_OFFSET);
    }
    ASSERT_NE(enemy.ShootArrowInFlight(), nullptr);
    Arrow& arrow = *enemy.ShootArrowInFlight();
    EXPECT_GT(deepestDraw, 0.5f);
    Frames(1);
    EXPECT_NEAR(glm::length(bow->StringMiddle() - straight), 0, 1e-5f) << "loosed";

    // Released from the string hand at the cheek, through the bow held out in front.
    const Platform::Vec3 grip = bow->GetTransform().Position();
    const Platform::Vec3 start = enemy.ShotStartPosition();
    const Platform::Vec3 along = glm::normalize(arrow.Velocity());
    // Projects the grip onto the line of flight, giving how far ahead of the nock the bow sits.
    // The two bounds below put the nock behind the bow and the point in front of it.
    const float toGrip = glm::dot(grip - start, along);
    EXPECT_GT(toGrip, 0.4f) << "the nock is drawn well behind the bow";
    EXPECT_LT(toGrip, Arrow::TIP_LENGTH) << "the point is in front of the bow";
    // What remains after the projection is the sideways gap between the grip and the arrow's line.
    EXPECT_LT(glm::length(grip - (start + along * toGrip)), 0.1f) << "the arrow rests on the bow";
    EXPECT_GT(start.y, enemy.SearchSrcPosition().y) << "drawn to the face, above the body's centre";

    // The catch window's end, 1.2 local seconds into the flight (one frame has run); then the loss.
    Frames(71);
    stage->LodgeEnemyShootArrowsIn(1, *player);
    EXPECT_EQ(stage->CountEnemyShootArrows(1), 0) << "the enemy no longer has it";
    ASSERT_EQ(player->LodgedArrows().size(), 1u);
    // It must be the very arrow that flew, handed from enemy to player, not a new one made in its
    // place.
    EXPECT_EQ(player->LodgedArrows()[0].Get(), &arrow);
    EXPECT_FALSE(arrow.IsShooted());
    // The arrow's origin is its nock, so the point lies TIP_LENGTH ahead. It is worked out anew on
    // each call because the arrow moves with the chest later on.
    const auto tip = [&] {
        return arrow.GetTransform().Position() + Platform::Forward(arrow.GetTransform().Rotation()) * Arrow::TIP_LENGTH;
    };
    EXPECT_NEAR(glm::length(tip() - enemy.ShotEndPosition()), Project::Enemy::PIERCE_DEPTH, 1e-3f);
    EXPECT_LT(tip().z, 0.0f) << "the point is past the player's centre, in the chest";

    // The ragdoll carries it: its place in the chest's frame holds while the chest falls.
    const Platform::Transform& chest = *player->Character()->BodyTrans();
    const Platform::Vec3 chestStart = chest.Position();
    const Platform::Vec3 inChest = InFrameOf(chest, tip());
    player->Crash();
    Frames(60);
    // Without a real fall the next check would hold for an arrow that is attached to nothing.
    EXPECT_GT(glm::length(chest.Position() - chestStart), 0.3f) << "the player fell";
    EXPECT_NEAR(glm::length(InFrameOf(chest, tip()) - inChest), 0, 1e-3f);

    player->RemoveLodgedArrows();
    EXPECT_TRUE(player->LodgedArrows().empty());
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
