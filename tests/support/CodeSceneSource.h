#pragma once
// A scene source whose scenes are built by test code instead of files.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/ObjectConstruction.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSource.h"
#include "platform/core/World.h"

namespace QuiverTest {

class CodeSceneSource : public Platform::SceneSource {
public:
    // Builds the scene's objects (not live yet: the world makes them live after the build).
    using Builder = std::function<void(Platform::ObjectConstruction&, Platform::Scene&)>;

    // Adds a scene to the list.
    void Add(const std::string& name, Builder builder) {
        _names.push_back(name);
        _builders[name] = std::move(builder);
    }

    const std::vector<std::string>& SceneNames() const override { return _names; }
    bool HasScene(const std::string& name) const override { return _builders.count(name) != 0; }
    bool Populate(Platform::Scene& scene, std::string& /*error*/) override {
        Platform::ObjectConstruction construction(Platform::World::Current());
        _builders.at(scene.Name())(construction, scene);
        return true;
    }

private:
    std::vector<std::string> _names;
    std::map<std::string, Builder> _builders;
};

// Builds a root object named like the scene carrying a component of type T.
template <class T>
CodeSceneSource::Builder SceneWithRoot() {
    return [](Platform::ObjectConstruction& construction, Platform::Scene& scene) {
        construction.Create(scene.Name(), nullptr, &scene)->AddComponent<T>();
    };
}

}  // namespace QuiverTest
