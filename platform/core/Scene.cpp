/*
 * Searches the roots by name, and defines the destructor where SceneObject is complete, as
 * destroying the unique_ptr roots requires.
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

namespace Platform {

Scene::~Scene() = default;

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& root : _roots)
        if (root->Name() == name) return root.get();
    return nullptr;
}

}  // namespace Platform
