#pragma once
// The base of every scene's root component. The root object of a scene is named exactly like
// the scene and carries one of these; the first scene's builds "Root" and the scene manager.

#include "platform/core/Component.h"
#include "platform/core/FrameTask.h"

namespace Platform {
class SceneObject;
}

namespace Orvik::SceneManagement {

class SceneManager;

class SceneBase : public Platform::Component {
public:
    // False until a derived scene marks its load as succeeded.
    bool IsLoadingSucceeded() const { return _isLoadingSucceeded; }

    // Attaches the scene manager to rootObject and returns it; the game attaches its own kind.
    virtual SceneManager* AddSceneManagerComponent(Platform::SceneObject& rootObject);
    // The scene's load routine: waits one frame. Overrides wait for this one first.
    virtual Platform::FrameTask Load();

protected:
    // Builds "Root" with its services when no scene manager exists yet (the first scene).
    void OnCreate() override;
    // Stops the scene's load routine if the scene goes while it runs.
    void OnRemoved() override;
    void SetIsLoadingSucceeded(bool succeeded) { _isLoadingSucceeded = succeeded; }

private:
    bool _isLoadingSucceeded = false;
};

}  // namespace Orvik::SceneManagement
