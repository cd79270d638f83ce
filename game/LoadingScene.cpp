/*
 * Loads the loading screen with the framework's own scene load alone.
 */
#include "game/LoadingScene.h"

namespace Project {

Platform::FrameTask LoadingScene::Load() { co_await Orvik::SceneManagement::SceneBase::Load(); }

}  // namespace Project
