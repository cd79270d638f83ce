#pragma once
// How loaders build a hierarchy before anything in it runs: the scene sources, the template
// builder and Resources::Instantiate. Objects made here are not live (no hooks, no OnCreate, no
// tasks) until GoLive, so a hierarchy that fails half-way can be discarded unseen. Game code
// makes objects with SceneObject::Create or Resources::Instantiate instead.
//
//     ObjectConstruction construction(world);
//     SceneObject* root = construction.Create("Stage", nullptr, &scene);
//     construction.Create("Floor", root, nullptr)->AddComponent<BoxCollider>();
//     if (built) construction.GoLive(*root); else construction.Discard(*root);
//
// A scene source's Populate only creates: the world makes the scene's roots live once it succeeds.

#include <string>

namespace Platform {

class Scene;
class SceneObject;
class World;

class ObjectConstruction {
public:
    // Builds in that world.
    explicit ObjectConstruction(World& world) : _world(world) {}

    // An object that is not live yet: a child of parent, else a root of scene, else of the active
    // scene (of the persistent scene, with a warning, when none is loaded).
    SceneObject* Create(const std::string& name, SceneObject* parent, Scene* scene);
    // Marks a built hierarchy live and runs OnCreate of its active components, parents first.
    void GoLive(SceneObject& root);
    // Destroys an object and its subtree now (OnRemoved runs for components that had gone live).
    void Discard(SceneObject& object);

private:
    World& _world;
};

}  // namespace Platform
