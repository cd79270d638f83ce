/*
 * Drives a world: Frame takes its components, tasks, systems and scene operations through one
 * fixed order. Scenes own root objects and parents own their children, while _live only points at
 * components so the hook passes can walk them. New objects are not live until GoLive marks the
 * tree and runs the create hooks; destruction is requested during a frame and carried out at its
 * end, or at once when a scene unloads. Hooks may change these lists while they are walked, so the
 * loops go by index and a removed component leaves a null in _live until CompactLiveList closes
 * the gap.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/PlatformEvents.h"

namespace Platform {
namespace {
World* g_current = nullptr;
}

World::World() : _persistent(std::make_unique<Scene>("Persistent")) {
    // The persistent scene counts as loaded from the start but is not in _scenes, so SceneByName
    // and ActiveScene do not return it.
    _persistent->_loaded = true;
    _live.reserve(1024);
    _objectsToDestroy.reserve(64);
    _componentsToDestroy.reserve(64);
    g_current = this;
}

World::~World() {
    // Tasks first: their frames may hold handles to the objects about to go.
    _tasks.StopEverything();
    // Newest scene first and the persistent one last, so an OnRemoved in a loaded scene can still
    // reach objects kept across scenes.
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) UnloadNow(**it);
    _scenes.clear();
    UnloadNow(*_persistent);
    // Again, because an OnRemoved run by the unloads may have started a task.
    _tasks.StopEverything();
    // Last, so every OnRemoved above still found the systems its component was part of.
    _services.Clear();
    // Another world may have become current since; that one is left in place.
    if (g_current == this) g_current = nullptr;
}

// Needs a current world, as it dereferences the pointer; use CurrentOrNull where there may be
// none.
World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }
void World::MakeCurrent() { g_current = this; }

// --- frame -----------------------------------------------------------------------------------

void World::ReportDroppedInput() {
    // One line for the first flood: later drops are the same fault and would only repeat it.
    if (_reportedDroppedInput || _input.DroppedEventCount() == 0) return;
    Log::Warningf("Input: more than {} pointer events waiting for later frames; dropping the excess",
                  Input::MaxWaitingEvents);
    _reportedDroppedInput = true;
}

void World::Frame(float rawDeltaTime) {
    g_current = this;
    _clock.BeginFrame(rawDeltaTime);
    RunSystems(FrameStage::Input, _clock.DeltaTime());
    _input.BeginFrame();
    ReportDroppedInput();
    DeliverAppPause();
    // Before the hook passes, so a scene loaded here gets its first frame and its OnFrame in this
    // same frame.
    ProcessSceneOperations();
    RunFirstFrames();
    RunFixedSteps();
    RunOnFrame();
    _tasks.Step();
    // A scene loaded here has run OnCreate and reaches the Animation and Render systems now, but
    // its OnFirstFrame waits for the next frame.
    FinishThisFramesSceneOperations();
    RunSystems(FrameStage::Animation, _clock.DeltaTime());
    RunSystems(FrameStage::Render, _clock.DeltaTime());
    // Last, so an object whose destruction was requested by a hook above stays in memory through
    // the stages between, unless its scene unloads first. The hook passes skip it by its destroy
    // flag.
    ProcessDestruction();
}

// Keeps a bare pointer: the caller owns the system and must remove it before destroying it.
// Systems of one stage step in the order they were added.
void World::AddSystem(FrameStage stage, FrameSystem& system) { _systems.push_back({stage, &system}); }

void World::RemoveSystem(FrameSystem& system) {
    _systems.erase(
        std::remove_if(_systems.begin(), _systems.end(), [&](const StagedSystem& s) { return s.system == &system; }),
        _systems.end());
}

void World::RunSystems(FrameStage stage, float deltaTime) {
    for (std::size_t i = 0; i < _systems.size(); ++i)
        if (_systems[i].stage == stage) _systems[i].system->Step(deltaTime);
}

void World::RunFirstFrames() {
    // Components added by an OnFirstFrame get theirs in the same pass.
    for (std::size_t i = 0; i < _live.size(); ++i) {
        Component* c = _live[i];
        // An inactive component is passed over with _started still false, so it gets its first
        // frame once it is active. The null test is for gaps left by Unregister.
        if (!c || !c->_created || c->_started || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        // The fixed and per-frame passes test this flag, so neither hook comes before
        // OnFirstFrame.
        c->_started = true;
        c->OnFirstFrame();
    }
}

// Turns uneven frame times into equal steps: with 2.5 steps gathered and a cap of at least two,
// two run and half a step stays for the next frame. If 3.5 steps are still owed after the cap,
// fmod keeps the 0.5.
void World::RunFixedSteps() {
    _fixedAccumulator += _clock.DeltaTime();
    // A step is due when a whole step of time has gathered, allowing for float drift.
    constexpr float due = Clock::FixedDeltaTime - 1e-6f;
    for (int step = 0; step < Clock::MaxFixedStepsPerFrame && _fixedAccumulator >= due; ++step) {
        // A step taken within the tolerance leaves this a hair below zero, and the next frame's
        // time makes that up, so no time is gained.
        _fixedAccumulator -= Clock::FixedDeltaTime;
        const std::size_t count = _live.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = _live[i];
            if (c && c->_started && !c->IsDestroyRequested() && c->IsActiveAndEnabled()) c->OnPhysicsStep();
        }
        // After the hooks, so the physics systems see what every OnPhysicsStep did in this same
        // step.
        RunSystems(FrameStage::Physics, Clock::FixedDeltaTime);
    }
    // Whole steps still owed after the cap are dropped; the part of a step already gathered
    // stays, so steady frames keep their rhythm.
    if (_fixedAccumulator >= due) _fixedAccumulator = std::fmod(_fixedAccumulator, Clock::FixedDeltaTime);
}

void World::RunOnFrame() {
    // Components added during this pass start next frame.
    const std::size_t count = _live.size();
    // The count holds for the whole pass: Unregister only blanks a slot, and the list is shortened
    // in UnloadNow and ProcessDestruction, which Frame runs outside this loop.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _live[i];
        if (c && c->_started && !c->IsDestroyRequested() && c->IsActiveAndEnabled()) c->OnFrame();
    }
}

void World::QueueAppPause(bool paused) { _pauseEvents.push_back(paused); }

void World::DeliverAppPause() {
    if (_pauseEvents.empty()) return;
    // The size is read again each time, so a change queued by an OnAppPause is still delivered
    // before the clear below.
    for (std::size_t e = 0; e < _pauseEvents.size(); ++e) {
        // Copied out, because a hook that queues another change may reallocate the list.
        const bool paused = _pauseEvents[e];
        const std::size_t count = _live.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = _live[i];
            // Asks for _created, not _started: a component still waiting for its first frame hears
            // of the pause too.
            if (c && c->_created && !c->IsDestroyRequested() && c->IsActiveAndEnabled()) c->OnAppPause(paused);
        }
    }
    _pauseEvents.clear();
}

// --- components ------------------------------------------------------------------------------

void World::Register(Component& component) {
    // The component remembers its slot, so Unregister need not search for it.
    component._liveIndex = _live.size();
    _live.push_back(&component);
}

void World::Unregister(Component& component) {
    // The slot must still hold this very component, so a second call does nothing and cannot blank
    // a neighbour.
    if (component._liveIndex < _live.size() && _live[component._liveIndex] == &component) {
        _live[component._liveIndex] = nullptr;
        _liveHasGaps = true;
    }
}

// Closes gaps while keeping the order: A, null, B becomes A, B, and B's index goes from 2 to 1.
// Must not run inside a loop over _live, which would then skip components or read past the end.
void World::CompactLiveList() {
    if (!_liveHasGaps) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < _live.size(); ++i) {
        if (!_live[i]) continue;
        _live[i]->_liveIndex = out;
        _live[out++] = _live[i];
    }
    _live.resize(out);
    _liveHasGaps = false;
}

std::size_t World::LiveComponentCount() const {
    return static_cast<std::size_t>(
        std::count_if(_live.begin(), _live.end(), [](Component* c) { return c != nullptr; }));
}

// Runs parents before children. An inactive object ends the walk for everything below it; those
// components keep _created false, so a later call can still create them.
void World::RunCreateHooks(SceneObject& object) {
    if (!object._live || !object._activeInHierarchy) return;
    // Index loop: an OnCreate may attach more components, which run their own OnCreate.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        // A reference to the component itself, which stays put when an OnCreate grows the list of
        // owners.
        Component& c = *object._components[i];
        if (c._created) continue;
        // Set before the call, so an OnCreate that leads back here does not run twice.
        c._created = true;
        c.OnCreate();
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) RunCreateHooks(*object._children[i]);
}

void World::NotifyActivation(SceneObject& object, bool active) {
    // Stopping is final: activating the object again does not bring its tasks back.
    if (!active) _tasks.StopAllOnObject(object);
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i].system->OnObjectActivation(object, active);
}

// --- objects ---------------------------------------------------------------------------------

SceneObject* World::CreateObjectUnderConstruction(const std::string& name, SceneObject* parent, Scene* scene) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, name));
    SceneObject* raw = object.get();
    // A parent decides the scene and active state, and the scene argument is then ignored. The
    // parent's or scene's list owns the object; the returned pointer does not.
    if (parent) {
        raw->_parent = parent;
        raw->_scene = parent->_scene;
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(object));
    } else {
        Scene* target = scene ? scene : ActiveScene();
        if (!target) {
            Log::Warningf("'{}' was created with no scene loaded; it goes to the persistent scene", name);
            target = _persistent.get();
        }
        raw->_scene = target;
        target->_roots.push_back(std::move(object));
    }
    return raw;
}

void World::GoLive(SceneObject& root) {
    struct Marker {
        static void Mark(SceneObject& o) {
            o._live = true;
            for (auto& child : o._children) Mark(*child);
        }
    };
    // The whole tree is marked before any hook, since RunCreateHooks turns back at an object that
    // is not live.
    Marker::Mark(root);
    RunCreateHooks(root);
}

// Hands ownership to the caller, or null when the object is not in its list. The object's own
// _parent and _scene are left as they were.
std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    auto& siblings = object._parent ? object._parent->_children : object._scene->_roots;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() != &object) continue;
        // Moved out first, so the erase drops an empty pointer and not the object.
        std::unique_ptr<SceneObject> owned = std::move(*it);
        siblings.erase(it);
        return owned;
    }
    return nullptr;
}

void World::KeepAcrossScenes(SceneObject& object) {
    // Only root objects sit in a scene's list, so a child must leave its parent before it can
    // change scene.
    if (object._parent) object.SetParent(nullptr, true);
    if (object._scene == _persistent.get()) return;
    std::unique_ptr<SceneObject> owned = Detach(object);
    object.SetSceneRecursively(_persistent.get());
    _persistent->_roots.push_back(std::move(owned));
}

void World::RequestDestroy(SceneObject& object) {
    object.MarkDestroyRequested();
    _objectsToDestroy.push_back(Handle<SceneObject>(&object));
}

void World::RequestDestroy(Component& component) {
    component._destroyRequested = true;
    _componentsToDestroy.push_back(Handle<Component>(&component));
}

// Takes a tree already off its owner's list. Hooks run over the whole tree before anything is
// freed, so an OnRemoved can still reach its parent, siblings and children; then the components
// leave _live, and only then does the memory go.
void World::DestroyObjectTree(std::unique_ptr<SceneObject> object) {
    struct Walker {
        World& world;
        void StopAndNotify(SceneObject& o) {
            world._tasks.StopAllOnObject(o);
            for (std::size_t i = 0; i < world._systems.size(); ++i) world._systems[i].system->OnObjectDestroyed(o);
            o._destroyRequested = true;
            for (std::size_t i = 0; i < o._components.size(); ++i) {
                Component& c = *o._components[i];
                c._destroyRequested = true;
                // Pairs with OnCreate: a component that was never created gets no OnRemoved.
                if (c._created) c.OnRemoved();
            }
            for (std::size_t i = 0; i < o._children.size(); ++i) StopAndNotify(*o._children[i]);
        }
        void Unregister(SceneObject& o) {
            for (auto& c : o._components) world.Unregister(*c);
            for (auto& child : o._children) Unregister(*child);
        }
    };
    Walker walker{*this};
    walker.StopAndNotify(*object);
    // A second walk, so components attached by an OnRemoved also leave _live before they are
    // freed.
    walker.Unregister(*object);
    object.reset();
}

void World::DestroyImmediately(SceneObject& object) {
    std::unique_ptr<SceneObject> owned = Detach(object);
    if (owned) DestroyObjectTree(std::move(owned));
}

void World::DestroyComponentNow(Component& component) {
    // Taken now, because the erase below destroys the component and its list is still needed.
    SceneObject& object = *component._sceneObject;
    _tasks.StopAll(component);
    if (component._created) component.OnRemoved();
    Unregister(component);
    auto& list = object._components;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Component>& c) { return c.get() == &component; }),
               list.end());
}

void World::ProcessDestruction() {
    // An OnRemoved may destroy more; keep going until nothing is left to destroy.
    while (!_objectsToDestroy.empty() || !_componentsToDestroy.empty()) {
        // Tested through handles, because an earlier entry may have taken this one with it, or the
        // same component may be listed twice. Objects requested here go in the loop below;
        // components requested there wait for the next round.
        for (std::size_t i = 0; i < _componentsToDestroy.size(); ++i)
            if (Component* c = _componentsToDestroy[i].Get()) DestroyComponentNow(*c);
        _componentsToDestroy.clear();
        for (std::size_t i = 0; i < _objectsToDestroy.size(); ++i)
            if (SceneObject* o = _objectsToDestroy[i].Get()) DestroyImmediately(*o);
        _objectsToDestroy.clear();
    }
    CompactLiveList();
}

// --- scenes ----------------------------------------------------------------------------------

void World::SetSceneSource(std::unique_ptr<SceneSource> source) { _source = std::move(source); }

Scene& World::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name));
    Scene& scene = *_scenes.back();
    scene._loaded = true;
    return scene;
}

// Where two scenes share a name, the one added first is found.
Scene* World::SceneByName(const std::string& name) const {
    for (const auto& scene : _scenes)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

// Compares addresses without reading through _activeScene, so a pointer to a scene since unloaded
// matches nothing and the oldest loaded scene is used.
Scene* World::ActiveScene() const {
    for (const auto& scene : _scenes)
        if (scene.get() == _activeScene) return _activeScene;
    return _scenes.empty() ? nullptr : _scenes.front().get();
}

bool World::LoadNow(const std::string& name, Scene*& loaded) {
    loaded = nullptr;
    if (!_source || !_source->HasScene(name)) {
        Log::Errorf("scene '{}' is not in the scene list", name);
        return false;
    }
    // Built outside _scenes, so a failed load leaves the scene list as it was.
    auto scene = std::make_unique<Scene>(name);
    std::string error;
    if (!_source->Populate(*scene, error)) {
        Log::Errorf("scene '{}' cannot be loaded: {}", name, error);
        while (!scene->_roots.empty()) {
            std::unique_ptr<SceneObject> root = std::move(scene->_roots.back());
            scene->_roots.pop_back();
            // Half-built objects go the same way as finished ones, so their components leave _live
            // before they are freed.
            DestroyObjectTree(std::move(root));
        }
        return false;
    }
    scene->_loaded = true;
    // Listed before GoLive, so an OnCreate can already find its scene by name. The loaded event
    // also comes before those hooks.
    _scenes.push_back(std::move(scene));
    loaded = _scenes.back().get();
    PlatformEvents::SceneLoaded(name);
    Log::Info("scene '" + name + "' loaded");
    // Index loop: an OnCreate may add roots to this scene.
    for (std::size_t i = 0; i < loaded->_roots.size(); ++i) GoLive(*loaded->_roots[i]);
    return true;
}

// Loads at once, outside the queue, and adds to the scenes already loaded.
bool World::OpenScene(const std::string& name) {
    // The scene source and the components built reach this world through Current, as in Frame.
    g_current = this;
    Scene* loaded = nullptr;
    return LoadNow(name, loaded);
}

AsyncOperation World::LoadSceneAsync(const std::string& name) {
    // Checked now so the caller gets an empty operation straight away; LoadNow checks again when
    // the load falls due.
    if (!_source || !_source->HasScene(name)) {
        Log::Errorf("scene '{}' is not in the scene list", name);
        return {};
    }
    SceneOperation op;
    op.load = true;
    op.name = name;
    op.operation = AsyncOperation::Begin();
    // Asked for in frame 100 with a delay of 2, it is due once the count reaches 102. With a delay
    // of 0 it can finish at the end of the same frame.
    op.readyFrame = _clock.FrameCount() + static_cast<std::uint64_t>(_sceneOperationFrames);
    _sceneOperations.push_back(op);
    return op.operation;
}

AsyncOperation World::UnloadSceneAsync(const std::string& name) {
    Scene* scene = SceneByName(name);
    if (!scene) return {};
    return UnloadSceneAsync(*scene);
}

AsyncOperation World::UnloadSceneAsync(Scene& scene) {
    SceneOperation op;
    op.load = false;
    // The name is copied because the scene is already freed when the unload is announced.
    op.name = scene.Name();
    op.scene = &scene;
    op.operation = AsyncOperation::Begin();
    op.readyFrame = _clock.FrameCount() + static_cast<std::uint64_t>(_sceneOperationFrames);
    _sceneOperations.push_back(op);
    return op.operation;
}

void World::ProcessSceneOperations() {
    // Operations finish in the order they were asked for, each at a frame boundary.
    while (HasDueSceneOperation()) {
        // Taken off the queue before the work, since hooks run by a load or unload may queue more.
        SceneOperation op = std::move(_sceneOperations.front());
        _sceneOperations.pop_front();
        if (op.load) {
            Scene* loaded = nullptr;
            LoadNow(op.name, loaded);
        } else if (Scene* scene = op.scene.Get()) {
            UnloadNow(*scene);
            _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(),
                                         [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; }),
                          _scenes.end());
            PlatformEvents::SceneUnloaded(op.name);
            Log::Info("scene '" + op.name + "' unloaded");
        }
        // Completed even if the load failed or the scene had already gone; a task waiting on it
        // would otherwise wait forever.
        op.operation.Complete();
    }
}

bool World::HasDueSceneOperation() const {
    // Only the front is tested, so a later operation waits behind an earlier one even if its own
    // frame has come.
    return !_sceneOperations.empty() && _sceneOperations.front().readyFrame <= _clock.FrameCount();
}

void World::FinishThisFramesSceneOperations() {
    // Done here, with no hook and no task step on the stack, so a scene may go even while one of
    // its own routines asked for that; the routines waiting go on in this frame, and may ask again.
    for (int round = 0; round < MaxSceneOperationRoundsPerFrame && HasDueSceneOperation(); ++round) {
        ProcessSceneOperations();
        _tasks.StepFinishedOperationWaits();
    }
}

// Empties the scene but leaves it in _scenes for the caller to remove.
void World::UnloadNow(Scene& scene) {
    scene._loaded = false;
    // Roots go last to first, and the test is repeated, so a root added by an OnRemoved is
    // destroyed too.
    while (!scene._roots.empty()) {
        std::unique_ptr<SceneObject> root = std::move(scene._roots.back());
        scene._roots.pop_back();
        DestroyObjectTree(std::move(root));
    }
    CompactLiveList();
}

}  // namespace Platform
