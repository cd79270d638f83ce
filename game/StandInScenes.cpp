/*
 * Waits for the first touch to be released, then asks the framework's manager to change scene.
 */
#include "game/StandInScenes.h"

#include "framework/scene_management/SceneManager.h"
#include "framework/touch/TouchUtility.h"

namespace Project {

void BootStandInScene::OnFrame() {
    if (_isChanging) return;
    if (Orvik::TouchUtility::Instance()->GetTouchState(0) != Orvik::TouchState::Up) return;
    // Set before the request, so another release during the change asks for nothing.
    _isChanging = true;
    Orvik::SceneManagement::SceneManager::BaseInstance()->ChangePrimaryScene(NEXT_SCENE);
}

}  // namespace Project
