#pragma once
// The one scene manager, on "Root": holds the primary scene, replaces it on request, layers
// secondary scenes over it, runs each scene's load routine and steps touch input every frame.

#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/FrameTask.h"
#include "platform/core/Object.h"

namespace Platform {
class Scene;
}

namespace Orvik::SceneManagement {

class SceneBase;

class SceneManager : public Platform::Component {
public:
    // The manager, or null before the first Initialize.
    static SceneManager* BaseInstance();

    // Sets the manager up with the scene that built "Root": touch tracker, primary scene,
    // BaseInstance; the primary scene's load starts now if the first frame has passed, else then.
    virtual void Initialize(SceneBase* initialPrimaryScene);
    // Starts replacing the primary scene by sceneName and returns at once.
    void ChangePrimaryScene(const std::string& sceneName);
    // Starts loading sceneName beside the primary scene and running its load routine.
    void AddSecondaryScene(const std::string& sceneName);
    // Starts unloading the first loaded scene of that name; an empty operation when none is.
    Platform::AsyncOperation UnloadSecondaryScene(const std::string& sceneName);

protected:
    // The root component of a loaded scene: the SceneBase on the first root object named like
    // the scene; null when none qualifies.
    virtual SceneBase* FindSceneInstanceOnLoad(Platform::Scene& scene);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    friend class SceneBase;

    void StartPrimarySceneLoad();
    void OnSceneRemoved(SceneBase& scene);
    Platform::FrameTask CoChangeScene(std::string sceneName);
    Platform::FrameTask CoAddScene(std::string sceneName);

    Platform::Handle<SceneBase> _currentPrimaryScene;
    Platform::TaskHandle _currentPrimarySceneTask;
    bool _isStarted = false;
};

}  // namespace Orvik::SceneManagement
