/*
 * Forwards each step of building a hierarchy to the world, which does the creating, the going live
 * and the destroying.
 */
#include "platform/core/ObjectConstruction.h"

#include "platform/core/World.h"

namespace Platform {

SceneObject* ObjectConstruction::Create(const std::string& name, SceneObject* parent, Scene* scene) {
    return _world.CreateObjectUnderConstruction(name, parent, scene);
}

void ObjectConstruction::GoLive(SceneObject& root) { _world.GoLive(root); }

void ObjectConstruction::Discard(SceneObject& object) { _world.DestroyImmediately(object); }

}  // namespace Platform
