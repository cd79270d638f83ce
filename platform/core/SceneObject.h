#pragma once
// An entity of the scene hierarchy: name, active flag, layer, transform, components, children.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Platform {

class Scene;
class World;

class SceneObject : public Object {
public:
    // Layers are 0 to 31.
    static constexpr int LayerCount = 32;

    // Creates an object under parent, or as a root object of the active scene when parent is null.
    static SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);
    // Destroys the object and everything below it at the end of this frame.
    static void Destroy(SceneObject* object);

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The object's own flag.
    bool ActiveSelf() const { return _activeSelf; }
    // Own flag and every ancestor's.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Sets the own flag; objects that become inactive lose their running tasks.
    void SetActive(bool active);

    int Layer() const { return _layer; }
    // Sets the layer; a number outside 0..31 is refused with an error.
    void SetLayer(int layer);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // The scene the object belongs to.
    Scene& GetScene() const { return *_scene; }
    // The world the object lives in (and its services: physics, cameras, ...).
    World& GetWorld() const { return *_world; }
    // The parent object, or null for a root object.
    SceneObject* Parent() const { return _parent; }
    // Children in order.
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children[index]; }
    // Makes room for count more children than the object has, so that parenting that many
    // objects to it later (in play, say) allocates nothing. Changes no child.
    void ReserveChildren(std::size_t count) { _children.reserve(_children.size() + count); }
    // Position among the parent's children (or the scene's roots).
    std::size_t SiblingIndex() const;
    // The descendant at a path of names separated by '/', or null. "" is this object.
    SceneObject* Find(const std::string& path);

    // Moves the object under parent (null: a root of its scene). With keepWorldPose the world
    // pose stays and the local values change; otherwise the local values stay.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    // For pools handing a kept object out again as new: the components of the object and of
    // everything below it (hierarchy order) run their frame hooks after those of every other
    // component, where a new copy's would run. Nothing else changes.
    void MoveToEndOfFrameOrder();

    // Attaches a new component of type T, constructed with args.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // The first component of type T (or derived from it), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* found = dynamic_cast<T*>(c.get()); found && !c->IsDestroyRequested()) return found;
        return nullptr;
    }
    // The first T on this object or below it, depth first; inactive objects only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    // Every T on this object and below it, depth first, appended to out.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* found = dynamic_cast<T*>(c.get()); found && !c->IsDestroyRequested()) out.push_back(found);
        for (const auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // The components in the order they were attached.
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components[index]; }

private:
    friend class World;
    friend class Scene;
    friend class Component;

    SceneObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    void SetSceneRecursively(Scene* scene);
    void MarkDestroyRequested();

    World* _world;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _live = false;  // fully built: hooks run for it
    int _layer = 0;
    Transform _transform;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace Platform
