#pragma once
// The base of every game scene: changes to the next scene behind a black fade with the loading
// scene shown in between, and removes the loading scene once a new scene has loaded.

#include <string>

#include "framework/scene_management/SceneBase.h"

namespace Project {

class SceneBase : public Orvik::SceneManagement::SceneBase {
public:
    // Attaches the game's scene manager.
    Orvik::SceneManagement::SceneManager* AddSceneManagerComponent(Platform::SceneObject& rootObject) override;

protected:
    // Starts the change to sceneName; every later call on this scene component is ignored.
    void GotoNextScene(const std::string& sceneName);
    // The routine a new primary scene waits for at the end of its load: fade to black, unload
    // "Loading", fade back.
    Platform::FrameTask HideLoading();

private:
    Platform::FrameTask CoGotoNextScene(std::string sceneName);

    Platform::TaskHandle _coGotoNextScene;
};

}  // namespace Project
