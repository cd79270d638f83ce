#include "framework/scene_management/SceneBase.h"

#include "framework/effects/EffectManager.h"
#include "framework/scene_management/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

namespace Orvik::SceneManagement {

using Platform::SceneObject;

SceneManager* SceneBase::AddSceneManagerComponent(SceneObject& rootObject) {
    return rootObject.AddComponent<SceneManager>();
}

Platform::FrameTask SceneBase::Load() { co_await Platform::NextFrame{}; }

void SceneBase::OnCreate() {
    // Every scene the manager loads finds it in place; only the first scene of a run builds.
    if (SceneManager::BaseInstance()) return;

    SceneObject* root = SceneObject::Create("Root");
    Platform::World::Current().KeepAcrossScenes(*root);

    SceneObject* eventSystem = SceneObject::Create("EventSystem");
    eventSystem->SetParent(root);
    eventSystem->AddComponent<Platform::EventSystem>();
    eventSystem->AddComponent<Platform::StandaloneInputModule>();

    // The listener sits on this persistent object, so sound is heard from the same place in
    // every scene; the sound manager's voices join it here.
    SceneObject* soundManager = SceneObject::Create("SoundManager");
    soundManager->SetParent(root);
    soundManager->AddComponent<Platform::AudioListener>();
    soundManager->AddComponent<Orvik::SoundManager>()->Initialize({"Common/SE/SE{0:D3}", "Common/BGM/BGM{0:D3}"});

    SceneObject* effectManager = SceneObject::Create("EffectManager");
    effectManager->SetParent(root);
    effectManager->AddComponent<Orvik::EffectManager>()->Initialize();

    SceneManager* manager = AddSceneManagerComponent(*root);
    manager->Initialize(this);
}

void SceneBase::OnRemoved() {
    if (SceneManager* manager = SceneManager::BaseInstance()) manager->OnSceneRemoved(*this);
}

}  // namespace Orvik::SceneManagement
