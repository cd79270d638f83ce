/*
 * Extends the framework's set-up with the black fader and the play data, and publishes the manager
 * through one static handle that Instance reads.
 */
#include "game/SceneManager.h"

#include "game/CommonData.h"
#include "game/Transition.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"

namespace Project {
namespace {
Platform::Handle<SceneManager>& TheInstance() {
    static Platform::Handle<SceneManager> instance;
    return instance;
}
}  // namespace

SceneManager* SceneManager::Instance() { return TheInstance().Get(); }

// Defined here, where CommonData is a complete type, because the unique_ptr member must be able to
// delete it.
SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

void SceneManager::Initialize(Orvik::SceneManagement::SceneBase* initialPrimaryScene) {
    Orvik::SceneManagement::SceneManager::Initialize(initialPrimaryScene);

    // Without it (the failure is logged) scene changes go on without fading.
    Transition* transition = Platform::Resources::InstantiateComponent<Transition>(BLACK_FADER_PATH, &GetSceneObject());

    // Set only after the framework's set-up, so on the first run Instance still answers null while
    // that is going on.
    TheInstance() = this;
    _commonData = std::make_unique<Project::CommonData>();
    _commonData->SetTransition(transition);
    _commonData->LoadPlayData();
}

}  // namespace Project
