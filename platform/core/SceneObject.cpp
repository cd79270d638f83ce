/*
 * Keeps the tree of scene objects consistent as objects are created, switched on or off,
 * reparented and given components. Ownership runs downwards through the lists of children and
 * scene roots, while parent, scene and world are plain back pointers. Whether an object is active
 * in the hierarchy is cached, so a change of its own flag or its parent is pushed down the
 * subtree, and the world is asked to run create hooks only after that. Registration of components,
 * removal from the old owner and destruction go through the world.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneChanges.h"
#include "platform/core/World.h"

namespace Platform {

SceneObject::SceneObject(World& world, std::string name) : _world(&world), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(const std::string& name, SceneObject* parent) {
    World& world = World::Current();
    SceneObject* object = world.CreateObjectUnderConstruction(name, parent, nullptr);
    // No component exists yet, so no hook is due; from here on Attach runs OnCreate at once while
    // the object is active.
    object->_live = true;
    return object;
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->IsDestroyRequested()) return;
    object->_world->RequestDestroy(*object);
}

void SceneObject::MarkDestroyRequested() {
    _destroyRequested = true;
    // Flagged components stay in the list, but the GetComponent family skips them from now on.
    for (auto& component : _components) component->_destroyRequested = true;
    for (auto& child : _children) child->MarkDestroyRequested();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    const bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    const bool wasActive = _activeInHierarchy;
    RefreshActiveInHierarchy(parentActive);
    if (!wasActive && _activeInHierarchy) _world->RunCreateHooks(*this);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    // An unchanged result means the cached flags below are still right, so the walk stops here.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    _world->NotifyActivation(*this, now);
    for (auto& child : _children) child->RefreshActiveInHierarchy(now);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount) {
        Log::Errorf("layer {} of '{}' is outside 0..31; the layer stays {}", layer, _name, _layer);
        return;
    }
    _layer = layer;
    SceneChanges::Note();
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

SceneObject* SceneObject::Find(const std::string& path) {
    SceneObject* current = this;
    std::size_t start = 0;
    while (current && start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + start, end - start);
        SceneObject* next = nullptr;
        for (auto& child : current->_children)
            if (child->_name == part) {
                next = child.get();
                break;
            }
        current = next;
        // Skips the slash: for "A/B" start goes 0, 2, 4 and the loop ends at B. "A/" gives A,
        // while "A//B" looks for a child with an empty name.
        start = end + 1;
    }
    return current;
}

void SceneObject::SetSceneRecursively(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursively(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    // Starting at the new parent itself also catches an object being parented to itself.
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) {
            Log::Errorf("'{}' cannot become a child of its own descendant '{}'", _name, parent->_name);
            return;
        }
    // Read before detaching, since the world values depend on the old chain of parents.
    const Vec3 position = _transform.Position();
    const Quat rotation = _transform.Rotation();
    const Vec3 scale = _transform.LossyScale();

    std::unique_ptr<SceneObject> self = _world->Detach(*this);
    if (parent) {
        _parent = parent;
        SetSceneRecursively(parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        _parent = nullptr;
        _scene->_roots.push_back(std::move(self));
    }
    if (keepWorldPose) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        const Vec3 parentScale = parent ? parent->_transform.LossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 2 becomes a local 3; the floor avoids
        // dividing by a zero parent scale.
        _transform.SetLocalScale(scale / glm::max(parentScale, Vec3(1e-6f)));
    }
    // A new chain of parents moves the object in the world even when its local pose stays.
    _transform.ParentChanged();
    SceneChanges::Note();
    const bool wasActive = _activeInHierarchy;
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    if (!wasActive && _activeInHierarchy) _world->RunCreateHooks(*this);
}

void SceneObject::MoveToEndOfFrameOrder() {
    for (const auto& component : _components) {
        _world->Unregister(*component);
        _world->Register(*component);
    }
    for (const auto& child : _children) child->MoveToEndOfFrameOrder();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // The reference outlives the move below, and any regrowth of the list, because the component
    // itself stays put on the heap.
    Component& c = *component;
    c._sceneObject = this;
    _components.push_back(std::move(component));
    _world->Register(c);
    c.OnAttached();
    if (_live && _activeInHierarchy) {
        c._created = true;
        c.OnCreate();
    }
}

}  // namespace Platform
