#include "game/SceneManager.h"

#include "game/CommonData.h"
#include "game/Transition.h"
#include "platform/core/Log.h"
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

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

void SceneManager::Initialize(Orvik::SceneManagement::SceneBase* initialPrimaryScene) {
    Orvik::SceneManagement::SceneManager::Initialize(initialPrimaryScene);

    Transition* transition = nullptr;
    if (Platform::SceneObject* fader = Platform::Resources::Instantiate(BLACK_FADER_PATH, &GetSceneObject())) {
        transition = fader->GetComponent<Transition>();
        if (!transition) Platform::Log::Errorf("'{}' has no Transition component", BLACK_FADER_PATH);
    } else {
        Platform::Log::Errorf("the black fader '{}' cannot be made; scene changes will not fade", BLACK_FADER_PATH);
    }

    TheInstance() = this;
    _commonData = std::make_unique<Project::CommonData>();
    _commonData->SetTransition(transition);
    _commonData->LoadPlayData();
}

}  // namespace Project
