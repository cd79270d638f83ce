/*
 * Runs scene changes as frame tasks that wait for each fade to end before the next step.
 * GotoNextScene covers the screen, adds "Loading", uncovers it and then asks for the new primary
 * scene; HideLoading, awaited by the new scene, covers the screen again to take "Loading" away.
 * Both use StartFade, which reaches the fader through the scene manager's common data.
 */
#include "game/SceneBase.h"

#include "game/CommonData.h"
#include "game/SceneManager.h"
#include "game/Transition.h"
#include "platform/core/SceneObject.h"

namespace Project {
namespace {

// Null before the game's manager is initialised or when the fader could not be made; StartFade
// then skips the fade.
Transition* Fader() {
    SceneManager* manager = SceneManager::Instance();
    CommonData* data = manager ? manager->CommonData() : nullptr;
    return data ? data->Transition().Get() : nullptr;
}

// Starts a fade that completes done when it ends; without a fader done completes at once. A
// completer left stored in the fader after the routine has gone does nothing.
void StartFade(bool show, const Platform::Completion& done) {
    Transition* fader = Fader();
    if (!fader) {
        done.Complete();
        return;
    }
    if (show)
        fader->Show(done.Completer());
    else
        fader->Hide(done.Completer());
}

}  // namespace

Orvik::SceneManagement::SceneManager* SceneBase::AddSceneManagerComponent(Platform::SceneObject& rootObject) {
    return rootObject.AddComponent<SceneManager>();
}

void SceneBase::GotoNextScene(const std::string& sceneName) {
    if (_coGotoNextScene) return;
    _coGotoNextScene = StartTask(CoGotoNextScene(sceneName));
}

// The name is taken by value because the routine goes on after the caller has returned; a
// reference could dangle across the waits.
Platform::FrameTask SceneBase::CoGotoNextScene(std::string sceneName) {
    const Platform::Completion shown;
    StartFade(true, shown);
    co_await shown;

    Orvik::SceneManagement::SceneManager::BaseInstance()->AddSecondaryScene("Loading");

    const Platform::Completion hidden;
    StartFade(false, hidden);
    co_await hidden;

    SceneManager::Instance()->ChangePrimaryScene(sceneName);
}

Platform::FrameTask SceneBase::HideLoading() {
    const Platform::Completion shown;
    StartFade(true, shown);
    co_await shown;

    // Awaited between the two fades, so the screen stays black until "Loading" is gone.
    co_await Orvik::SceneManagement::SceneManager::BaseInstance()->UnloadSecondaryScene("Loading");

    const Platform::Completion hidden;
    StartFade(false, hidden);
    co_await hidden;
}

}  // namespace Project
