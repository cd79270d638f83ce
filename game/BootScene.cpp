/*
 * Runs the boot steps in a fixed order, finishing the base load before anything else and
 * requesting the next scene last.
 */
#include "game/BootScene.h"

#include "game/AttributionSdkObject.h"
#include "game/CommonData.h"
#include "game/SceneManager.h"
#include "platform/core/World.h"
#include "platform/resources/ComponentType.h"

namespace Project {

void BootScene::Describe(Platform::ComponentType<BootScene>& type) {
    type.Field("attributionSdkObject", &BootScene::_attributionSdkObject);
}

Platform::FrameTask BootScene::Load() {
    co_await Orvik::SceneManagement::SceneBase::Load();
    // An empty handle skips this step and the boot goes on.
    if (AttributionSdkObject* sdk = _attributionSdkObject.Get())
        Platform::World::Current().KeepAcrossScenes(sdk->GetSceneObject());
    // Until this call the stage id is still 0.
    SceneManager::Instance()->CommonData()->LoadPlayData();
    GotoNextScene(NEXT_SCENE);
}

}  // namespace Project
