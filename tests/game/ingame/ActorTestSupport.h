#pragma once
// A world with the game's component types and shipped assets, for tests of the actors: it places
// the real player and stage templates the way the in-game scene does (stage parent and player at
// the world origin) and runs frames at a fixed frame time.

#include <gtest/gtest.h>

#include <string>

#include "framework/effects/EffectManager.h"
#include "game/GameComponents.h"
#include "game/ingame/Character.h"
#include "game/ingame/Enemy.h"
#include "game/ingame/Player.h"
#include "game/ingame/StageMesh.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "tests/support/TestSupport.h"

namespace ActorTest {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr const char* PlayerPath = "Ingame/Character/Player";

inline std::string StagePath(int id) {
    char path[64];
    std::snprintf(path, sizeof path, "Ingame/StageMesh/StageMesh_%03d", id);
    return path;
}

class ActorFixture : public ::testing::Test {
protected:
    ActorFixture() {
        Project::RegisterGameComponents();
        Platform::Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
        world.CreateScene("Ingame");
        Platform::SceneObject* effects = Platform::SceneObject::Create("EffectManager");
        effects->AddComponent<Orvik::EffectManager>()->Initialize();
    }
    ~ActorFixture() override { Platform::Resources::SetAssetRoot(""); }

    // The player template at the origin, initialised.
    Project::Player* SpawnPlayer() {
        Platform::SceneObject* object = Platform::Resources::Instantiate(PlayerPath);
        if (!object) return nullptr;
        auto* player = object->GetComponent<Project::Player>();
        if (player) player->Initialize();
        return player;
    }
    // The stage template at the origin, initialised with the player.
    Project::StageMesh* SpawnStage(int id, Project::Player* player) {
        Platform::SceneObject* object = Platform::Resources::Instantiate(StagePath(id));
        if (!object) return nullptr;
        auto* stage = object->GetComponent<Project::StageMesh>();
        if (stage) stage->Initialize(player);
        return stage;
    }
    void Frames(int count, float dt = FrameTime) {
        for (int i = 0; i < count; ++i) world.Frame(dt);
    }

    QuiverTest::LogCapture log;
    Platform::World world;
};

// The player spawned at the origin and its character, for tests of what the player's body does.
class PlayerFixture : public ActorFixture {
protected:
    PlayerFixture() : player(SpawnPlayer()), character(player->Character()) {}

    Project::Player* player;
    Project::Character* character;
};

}  // namespace ActorTest
