/*
 * Drives scene changes as tasks run by the manager itself. A change loads the new scene, unloads
 * the old one, finds the new scene's root component, makes it primary and starts its load routine;
 * an added scene goes through the same lookup but is never recorded as primary. The handle to the
 * primary scene and the handle to its load task are shared by these steps, and SceneBase reports
 * removals so that a running load can be stopped.
 */
#include "framework/scene_management/SceneManager.h"

#include "framework/FrameworkEvents.h"
#include "framework/scene_management/SceneBase.h"
#include "framework/touch/TouchUtility.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Orvik::SceneManagement {

using Platform::World;

namespace {
Platform::Handle<SceneManager>& TheBaseInstance() {
    static Platform::Handle<SceneManager> instance;
    return instance;
}
}  // namespace

SceneManager* SceneManager::BaseInstance() { return TheBaseInstance().Get(); }

// Together with OnFirstFrame this starts the first load once: before the first frame _isStarted is
// false and only the scene is stored for OnFirstFrame to pick up; afterwards OnFirstFrame will not
// come again, so the load starts here.
void SceneManager::Initialize(SceneBase* initialPrimaryScene) {
    TouchUtility::Setup();
    _currentPrimaryScene = initialPrimaryScene;
    TheBaseInstance() = this;
    if (_isStarted) StartPrimarySceneLoad();
}

void SceneManager::OnFirstFrame() {
    if (_currentPrimaryScene) StartPrimarySceneLoad();
    _isStarted = true;
}

void SceneManager::OnFrame() {
    // The only place where touch state advances; before Initialize there is no tracker yet.
    if (TouchUtility* touch = TouchUtility::Instance()) touch->Update();
}

// The coroutines take the name by value, so their frame owns a copy and the caller's string may go
// as soon as this returns.
void SceneManager::ChangePrimaryScene(const std::string& sceneName) { StartTask(CoChangeScene(sceneName)); }

void SceneManager::AddSecondaryScene(const std::string& sceneName) { StartTask(CoAddScene(sceneName)); }

Platform::AsyncOperation SceneManager::UnloadSecondaryScene(const std::string& sceneName) {
    World& world = World::Current();
    for (std::size_t i = 0; i < world.SceneCount(); ++i) {
        Platform::Scene& scene = world.SceneAt(i);
        if (scene.Name() == sceneName) return world.UnloadSceneAsync(scene);
    }
    return {};
}

SceneBase* SceneManager::FindSceneInstanceOnLoad(Platform::Scene& scene) {
    // A root with the right name but no SceneBase does not end the search; a later root of the
    // same name can still qualify.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Platform::SceneObject& root = scene.Root(i);
        if (root.Name() != scene.Name()) continue;
        if (auto* found = root.GetComponent<SceneBase>()) return found;
    }
    return nullptr;
}

void SceneManager::StartPrimarySceneLoad() {
    // At most one primary load is tracked, so an earlier one is stopped before its handle is
    // overwritten; otherwise nothing could stop it any more.
    if (_currentPrimarySceneTask) {
        StopTask(_currentPrimarySceneTask);
        _currentPrimarySceneTask.Reset();
    }
    SceneBase* scene = _currentPrimaryScene.Get();
    if (!scene) return;
    // Run by the manager, so unloading a scene never stops it by itself; guarded by the scene's
    // component, so a scene that goes mid-load is never resumed.
    _currentPrimarySceneTask = StartTask(scene->Load(), *scene);
}

void SceneManager::OnSceneRemoved(SceneBase& scene) {
    // Secondary scenes fail this comparison, so their removal leaves the primary scene's load
    // running.
    if (_currentPrimaryScene.Get() == &scene && _currentPrimarySceneTask) {
        StopTask(_currentPrimarySceneTask);
        _currentPrimarySceneTask.Reset();
    }
}

Platform::FrameTask SceneManager::CoChangeScene(std::string sceneName) {
    World& world = World::Current();
    // The new scene is loaded before the old one is unloaded, so for a while both are present.
    co_await world.LoadSceneAsync(sceneName);

    // By the naming rule the old scene's name is its root object's name; the earliest-loaded
    // scene of that name is the old one even when a scene reloads itself.
    std::string oldSceneName;
    if (SceneBase* old = _currentPrimaryScene.Get()) oldSceneName = old->GetSceneObject().Name();
    co_await world.UnloadSceneAsync(oldSceneName);

    co_await Platform::NextFrame{};

    // Looked up only after the unload, so when a scene reloads itself the name leads to the fresh
    // copy.
    Platform::Scene* loaded = world.SceneByName(sceneName);
    SceneBase* found = loaded ? FindSceneInstanceOnLoad(*loaded) : nullptr;
    // Assigned even when null: the manager then has no primary scene, and the early return below
    // skips the touch reset, the event and the load.
    _currentPrimaryScene = found;
    if (!found) {
        Platform::Log::Errorf("scene '{}' has no root object named '{}' with a scene component; it cannot start",
                              sceneName, sceneName);
        co_return;
    }
    // Clears a press begun in the old scene, and does so before listeners and the new load routine
    // can read it.
    TouchUtility::Instance()->ResetTouchState();
    FrameworkEvents::PrimarySceneChanged(sceneName);
    Platform::Log::Info("scene '" + sceneName + "' is now the primary scene");
    StartPrimarySceneLoad();
}

Platform::FrameTask SceneManager::CoAddScene(std::string sceneName) {
    World& world = World::Current();
    co_await world.LoadSceneAsync(sceneName);
    co_await Platform::NextFrame{};

    Platform::Scene* loaded = world.SceneByName(sceneName);
    SceneBase* found = loaded ? FindSceneInstanceOnLoad(*loaded) : nullptr;
    if (!found) {
        Platform::Log::Errorf("scene '{}' has no root object named '{}' with a scene component; it cannot start",
                              sceneName, sceneName);
        co_return;
    }
    // The handle stays local, so a later primary load does not stop this one; awaiting it keeps
    // this task alive until the scene's load has ended.
    const Platform::TaskHandle load = StartTask(found->Load(), *found);
    co_await load;
}

}  // namespace Orvik::SceneManagement
