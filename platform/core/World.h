#pragma once
// The running engine: scenes, objects, the frame loop, tasks, time and input.
//
// One frame, in order: input and app events -> scene operations asked between frames ->
// OnFirstFrame of new components -> fixed steps (OnPhysicsStep, physics) -> OnFrame -> FrameTask
// steps -> scene operations asked in this frame, each round followed by the steps of the tasks
// waiting for them -> animation -> render -> end-of-frame destruction.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSource.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/WorldServices.h"
#include "platform/input/Input.h"

namespace Platform {

class World {
public:
    // Creates a world with no scenes and no services and makes it the current one.
    World();
    // Stops every task, destroys every object (their OnRemoved runs), then releases the world's
    // services, the last made first.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the static helpers (SceneObject::Create, Time, Physics, Screen) use: the one
    // made, stepped (Frame) or opening a scene (OpenScene) last, or made current by MakeCurrent. There must be one.
    // Code that has a world at hand (a component's GetWorld()) uses that one instead.
    static World& Current();
    // The current world, or null.
    static World* CurrentOrNull();
    // Makes this the current world, for code that works on several worlds in turn.
    void MakeCurrent();

    Clock& GetClock() { return _clock; }
    TaskScheduler& Tasks() { return _tasks; }
    Input& GetInput() { return _input; }
    // The systems and services this world owns (physics, animation, particles, cameras, UI ray
    // casters, screen size), each made on first use by its own lookup (PhysicsWorld::Of, ...).
    WorldServices& Services() { return _services; }

    // Runs one frame that lasted rawDeltaTime seconds: the game clock advances by it (capped at
    // Clock::MaxDeltaTime), and the fixed steps it owes run, at most
    // Clock::MaxFixedStepsPerFrame of them.
    void Frame(float rawDeltaTime);

    // Steps the system at its stage every frame; the world does not own it.
    void AddSystem(FrameStage stage, FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // Scenes come from here (the scene files); without one, only CreateScene works.
    void SetSceneSource(std::unique_ptr<SceneSource> source);
    SceneSource* GetSceneSource() const { return _source.get(); }
    // Loads a scene at once, for the first scene of a run; false with an error logged on failure.
    // Makes this the current world first, as Frame does.
    bool OpenScene(const std::string& name);
    // A new empty scene, loaded at once.
    Scene& CreateScene(const std::string& name);
    // Scene operations finish at the next frame boundary after they are asked for. One asked
    // during a frame (by a hook or a FrameTask) finishes right after that frame's task step, and
    // a FrameTask waiting for it goes on in the same frame; one asked between frames finishes as
    // the next frame starts. SetSceneOperationFrames makes them take longer.
    //
    // Starts loading a scene beside the loaded ones. A name not in the scene list logs an error
    // and yields an empty operation.
    AsyncOperation LoadSceneAsync(const std::string& name);
    // Starts unloading the earliest-loaded scene of that name; an empty operation if none.
    AsyncOperation UnloadSceneAsync(const std::string& name);
    // Starts unloading this scene.
    AsyncOperation UnloadSceneAsync(Scene& scene);
    // How many frames later than that boundary a scene operation finishes (0 by default; tests
    // raise it to play a slow device, where a load takes frames).
    void SetSceneOperationFrames(int frames) { _sceneOperationFrames = frames < 0 ? 0 : frames; }
    // How often in one frame the operations asked for after the task step are finished and their
    // waiting tasks stepped again; a routine that asks for more than that finishes the rest at
    // the following frames' boundaries, so it cannot hold a frame.
    static constexpr int MaxSceneOperationRoundsPerFrame = 8;

    // Loaded scenes in load order (the persistent scene is not among them).
    std::size_t SceneCount() const { return _scenes.size(); }
    Scene& SceneAt(std::size_t index) const { return *_scenes[index]; }
    // The earliest-loaded scene of that name, or null.
    Scene* SceneByName(const std::string& name) const;
    // Where objects created without a parent go: the one set, else the earliest loaded.
    Scene* ActiveScene() const;
    void SetActiveScene(Scene& scene) { _activeScene = &scene; }
    // The scene of objects kept across scene loads and unloads.
    Scene& PersistentScene() { return *_persistent; }
    // Moves a root object (a child is first detached, keeping its world pose) into the
    // persistent scene, so no scene unload destroys it.
    void KeepAcrossScenes(SceneObject& object);

    // The application goes to the background (true) or comes back; delivered to OnAppPause of
    // every active component at the start of the next frame.
    void QueueAppPause(bool paused);

    // Number of components the world dispatches hooks to.
    std::size_t LiveComponentCount() const;

private:
    friend class SceneObject;
    friend class Component;
    // Loaders reach the three calls below through it.
    friend class ObjectConstruction;

    struct SceneOperation {
        bool load = true;
        std::string name;
        Handle<Scene> scene;
        AsyncOperation operation;
        std::uint64_t readyFrame = 0;
    };
    struct StagedSystem {
        FrameStage stage;
        FrameSystem* system;
    };

    // Creates an object that is not live yet: loaders build whole hierarchies this way, then
    // call GoLive on the root.
    SceneObject* CreateObjectUnderConstruction(const std::string& name, SceneObject* parent, Scene* scene);
    // Marks a built hierarchy live and runs OnCreate of its active components, parents first.
    void GoLive(SceneObject& root);
    // Destroys an object and its subtree now (OnRemoved runs); for loaders that discard a
    // half-built hierarchy, for scene unloads and end-of-frame destruction.
    void DestroyImmediately(SceneObject& object);
    void Register(Component& component);
    void Unregister(Component& component);
    void RunCreateHooks(SceneObject& object);
    void RequestDestroy(SceneObject& object);
    void RequestDestroy(Component& component);
    void NotifyActivation(SceneObject& object, bool active);
    void ProcessSceneOperations();
    // The operations asked for during this frame, and the tasks waiting for them, after the step.
    void FinishThisFramesSceneOperations();
    bool HasDueSceneOperation() const;
    bool LoadNow(const std::string& name, Scene*& loaded);
    void UnloadNow(Scene& scene);
    void RunFirstFrames();
    void RunFixedSteps();
    void RunOnFrame();
    void RunSystems(FrameStage stage, float deltaTime);
    void DeliverAppPause();
    // Says once that input was dropped for a flood of waiting events (Input sits below the log).
    void ReportDroppedInput();
    void ProcessDestruction();
    void DestroyComponentNow(Component& component);
    void CompactLiveList();
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void DestroyObjectTree(std::unique_ptr<SceneObject> object);

    Clock _clock;
    TaskScheduler _tasks{_clock};
    Input _input;
    bool _reportedDroppedInput = false;
    std::unique_ptr<SceneSource> _source;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _activeScene = nullptr;
    std::deque<SceneOperation> _sceneOperations;
    int _sceneOperationFrames = 0;
    std::vector<Component*> _live;
    bool _liveHasGaps = false;
    std::vector<Handle<SceneObject>> _objectsToDestroy;
    std::vector<Handle<Component>> _componentsToDestroy;
    std::vector<StagedSystem> _systems;
    std::vector<bool> _pauseEvents;
    float _fixedAccumulator = 0;
    WorldServices _services;
};

}  // namespace Platform
