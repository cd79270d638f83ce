#pragma once
// A scene source whose scenes are built by test code instead of files.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSource.h"
#include "platform/core/World.h"

namespace QuiverTest {

class CodeSceneSource : public Platform::SceneSource {
public:
    // Builds the scene's objects; create them with World::CreateObjectUnderConstruction.
    using Builder = std::function<void(Platform::World&, Platform::Scene&)>;

    // Adds a scene to the list.
    void Add(const std::string& name, Builder builder) {
        _names.push_back(name);
        _builders[name] = std::move(builder);
    }

    const std::vector<std::string>& SceneNames() const override { return _names; }
    bool HasScene(const std::string& name) const override { return _builders.count(name) != 0; }
    bool Populate(Platform::Scene& scene, std::string& /*error*/) override {
        _builders.at(scene.Name())(Platform::World::Current(), scene);
        return true;
    }

private:
    std::vector<std::string> _names;
    std::map<std::string, Builder> _builders;
};

// Builds a root object named like the scene carrying a component of type T.
template <class T>
CodeSceneSource::Builder SceneWithRoot() {
    return [](Platform::World& world, Platform::Scene& scene) {
        world.CreateObjectUnderConstruction(scene.Name(), nullptr, &scene)->AddComponent<T>();
    };
}

}  // namespace QuiverTest
