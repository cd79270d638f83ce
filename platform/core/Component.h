#pragma once
// The base of every behaviour attached to a scene object, with the engine's hooks.

#include <string>

#include "platform/core/FrameTask.h"
#include "platform/core/Object.h"

namespace Platform {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // The object this component is attached to.
    SceneObject& GetSceneObject() const { return *_sceneObject; }
    // The transform of that object.
    Transform& GetTransform() const;
    // The world of that object: the one whose systems (physics, cameras, ...) the component joins.
    World& GetWorld() const;

    // Whether the engine calls this component's frame hooks.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs the task until its first wait and returns its handle; the task belongs to this
    // component and stops for good when the object is deactivated or destroyed. Starting one on
    // an inactive object logs an error and returns an empty handle.
    TaskHandle StartTask(FrameTask task);
    // The same, for a routine that works on another component: it also ends, without resuming
    // again, once guard is destroyed (a scene's load routine run by the scene manager).
    TaskHandle StartTask(FrameTask task, Component& guard);
    // Stops one task of this component; an empty or finished handle changes nothing.
    void StopTask(const TaskHandle& handle);
    // Stops the task in handle if it is still running, starts task in its place and stores the
    // new task's handle in handle: "stop this routine and start it afresh". The old task's
    // destructors run before the new one's first step (called from inside the old task itself,
    // that task ends at its next wait instead).
    void RestartTask(TaskHandle& handle, FrameTask task);
    // Stops every task of this component.
    void StopAllTasks();

    // Destroys the component at the end of this frame; OnRemoved runs then.
    static void Destroy(Component* component);

    // Hooks the engine calls; the defaults do nothing.
    //
    // Order between components: each pass (OnFirstFrame, OnPhysicsStep, OnFrame, OnAppPause) goes
    // through the world's components in the order they joined it - attached to their objects -
    // whatever their object or scene, an object's own in attachment order. So a component made
    // earlier runs before one made later: the root scene manager, made with the first scene, runs
    // its OnFrame before that of the in-game scene it loads (a catch and its check in the same
    // frame rely on this). SceneObject::MoveToEndOfFrameOrder puts a pooled object's components
    // last. A component attached during the OnFrame or OnPhysicsStep pass joins at the next
    // frame's; one attached during the OnFirstFrame pass gets its OnFirstFrame in that same pass.
    // (tests/platform/core/FrameOrderTest.cpp holds this.)
    // The object was created in a loaded scene (or first activated, if it was created inactive).
    virtual void OnCreate() {}
    // Once, right before the first OnFrame.
    virtual void OnFirstFrame() {}
    // Once per frame while active and enabled.
    virtual void OnFrame() {}
    // Once per fixed physics step while active and enabled.
    virtual void OnPhysicsStep() {}
    // The component is being destroyed (with its object or alone).
    virtual void OnRemoved() {}
    // The application went to the background (true) or came back (false).
    virtual void OnAppPause(bool /*paused*/) {}

    // An animation clip of the object's animator passed an event time; name is the event's
    // handler name from the clip file (the throw's "OnThrowRelease", say).
    virtual void OnAnimationEvent(const std::string& /*name*/) {}

    // Contact notifications from physics, for the object's colliders.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    friend class SceneObject;
    friend class World;

    // The component was just attached to its object, before any other hook and whether or not
    // the object is live yet: for engine components that keep a list of their world's in
    // attachment order (cameras).
    virtual void OnAttached() {}
    TaskHandle StartTaskGuarded(FrameTask task, Component* guard);

    SceneObject* _sceneObject = nullptr;
    bool _enabled = true;
    bool _created = false;       // OnCreate has run
    bool _started = false;       // OnFirstFrame has run
    std::size_t _liveIndex = 0;  // slot in the world's dispatch list
};

}  // namespace Platform
