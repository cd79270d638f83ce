#pragma once
// The smallest "running game" for tests: a world with one scene and a persistent "Root" whose
// scene manager has been initialised, so SceneManager::BaseInstance() is set.

#include "framework/scene_management/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace QuiverTest {

class RunningGame {
public:
    // Builds the world, the scene "Boot" and "Root" with an initialised scene manager.
    RunningGame() {
        world.CreateScene("Boot");
        root = Platform::SceneObject::Create("Root");
        world.KeepAcrossScenes(*root);
        manager = root->AddComponent<Orvik::SceneManagement::SceneManager>();
        manager->Initialize(nullptr);
    }

    // Runs one frame of a sixtieth of a second.
    void Frame() { world.Frame(1.0f / 60.0f); }
    // The application goes to the background (true) or comes back, and one frame delivers it.
    void Pause(bool paused) {
        world.QueueAppPause(paused);
        Frame();
    }

    Platform::World world;
    Platform::SceneObject* root = nullptr;
    Orvik::SceneManagement::SceneManager* manager = nullptr;
};

}  // namespace QuiverTest
