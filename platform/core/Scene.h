#pragma once
// A loaded scene: a name and its root objects in order.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

class SceneObject;

class Scene : public Object {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene() override;

    // The scene's name from the scene list.
    const std::string& Name() const { return _name; }
    // True from the end of its load until its unload.
    bool IsLoaded() const { return _loaded; }
    // Root objects in order.
    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& Root(std::size_t index) const { return *_roots[index]; }
    // The first root object with that name, or null.
    SceneObject* FindRoot(const std::string& name) const;

private:
    friend class World;
    friend class SceneObject;

    std::string _name;
    bool _loaded = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace Platform
