#include "game/SceneBase.h"

#include <memory>

#include "game/CommonData.h"
#include "game/SceneManager.h"
#include "game/Transition.h"
#include "platform/core/SceneObject.h"

namespace Project {
namespace {

// A flag the fader's callback sets. Shared, so a callback left stored in the fader after this
// routine has gone still writes to live memory.
using Flag = std::shared_ptr<bool>;

Transition* Fader() {
    SceneManager* manager = SceneManager::Instance();
    CommonData* data = manager ? manager->CommonData() : nullptr;
    return data ? data->Transition().Get() : nullptr;
}

// Starts a fade and returns the flag its end sets; without a fader the flag is set at once.
Flag StartFade(bool show) {
    Flag done = std::make_shared<bool>(false);
    Transition* fader = Fader();
    if (!fader) {
        *done = true;
        return done;
    }
    auto callback = [done] { *done = true; };
    if (show)
        fader->Show(callback);
    else
        fader->Hide(callback);
    return done;
}

}  // namespace

Orvik::SceneManagement::SceneManager* SceneBase::AddSceneManagerComponent(Platform::SceneObject& rootObject) {
    return rootObject.AddComponent<SceneManager>();
}

void SceneBase::GotoNextScene(const std::string& sceneName) {
    if (_coGotoNextScene) return;
    _coGotoNextScene = StartTask(CoGotoNextScene(sceneName));
}

Platform::FrameTask SceneBase::CoGotoNextScene(std::string sceneName) {
    const Flag shown = StartFade(true);
    while (!*shown) co_await Platform::NextFrame{};

    Orvik::SceneManagement::SceneManager::BaseInstance()->AddSecondaryScene("Loading");

    const Flag hidden = StartFade(false);
    while (!*hidden) co_await Platform::NextFrame{};

    SceneManager::Instance()->ChangePrimaryScene(sceneName);
}

Platform::FrameTask SceneBase::HideLoading() {
    const Flag shown = StartFade(true);
    while (!*shown) co_await Platform::NextFrame{};

    co_await Orvik::SceneManagement::SceneManager::BaseInstance()->UnloadSecondaryScene("Loading");

    const Flag hidden = StartFade(false);
    while (!*hidden) co_await Platform::NextFrame{};
}

}  // namespace Project
