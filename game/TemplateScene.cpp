/*
 * Loads in a fixed order: the framework's load, the removal of the loading screen, then the flag
 * that lets taps through.
 */
#include "game/TemplateScene.h"

#include "framework/touch/TouchUtility.h"

namespace Project {

Platform::FrameTask TemplateScene::Load() {
    co_await Orvik::SceneManagement::SceneBase::Load();
    co_await HideLoading();
    _isLoaded = true;
}

// Needs no guard against repeated taps, since GotoNextScene ignores them.
void TemplateScene::OnFrame() {
    if (_isLoaded && Orvik::TouchUtility::Instance()->GetTouchState(0) == Orvik::TouchState::Up)
        GotoNextScene(NEXT_SCENE);
}

}  // namespace Project
