/*
 * Forwards a component's requests to its scene object and that object's world, which runs the
 * tasks and carries out destruction. The getters and task methods use the object pointer
 * unchecked, so the component must be attached first. Both StartTask overloads meet in
 * StartTaskGuarded.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/SceneChanges.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Platform {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _sceneObject->GetTransform(); }
World& Component::GetWorld() const { return _sceneObject->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again is not noted as a scene change.
    if (_enabled == enabled) return;
    _enabled = enabled;
    SceneChanges::Note();
}

// The pointer test makes an unattached component count as inactive.
bool Component::IsActiveAndEnabled() const { return _enabled && _sceneObject && _sceneObject->ActiveInHierarchy(); }

TaskHandle Component::StartTask(FrameTask task) { return StartTaskGuarded(std::move(task), nullptr); }

TaskHandle Component::StartTask(FrameTask task, Component& guard) { return StartTaskGuarded(std::move(task), &guard); }

TaskHandle Component::StartTaskGuarded(FrameTask task, Component* guard) {
    if (!task.IsValid()) return {};
    if (!_sceneObject->ActiveInHierarchy()) {
        Log::Errorf("a task cannot start on '{}': the object is inactive", _sceneObject->Name());
        return {};  // the task's frame dies here with `task`
    }
    return _sceneObject->_world->Tasks().Start(*this, std::move(task), guard);
}

void Component::StopTask(const TaskHandle& handle) { _sceneObject->_world->Tasks().Stop(handle); }

void Component::RestartTask(TaskHandle& handle, FrameTask task) {
    StopTask(handle);
    // When the start is refused, handle becomes empty, although the old task has already been
    // stopped.
    handle = StartTask(std::move(task));
}

void Component::StopAllTasks() { _sceneObject->_world->Tasks().StopAll(*this); }

void Component::Destroy(Component* component) {
    // Null and repeated requests are ignored, so a component is requested once.
    if (!component || component->IsDestroyRequested()) return;
    component->_sceneObject->_world->RequestDestroy(*component);
}

}  // namespace Platform
