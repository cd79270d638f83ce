/*
 * Walks the world's scenes and its persistent scene into one JSON object of names. Loaded scenes
 * are described one level deep, by their roots, and the persistent scene two levels deep; objects
 * further down are left out.
 */
#include "app/RunSnapshot.h"

#include "platform/core/World.h"

namespace QuiverApp {

nlohmann::json DescribeScenes(Platform::World& world) {
    // Made an array explicitly: a default json value is null, so a world without scenes would give
    // null instead of [].
    nlohmann::json scenes = nlohmann::json::array();
    for (std::size_t s = 0; s < world.SceneCount(); ++s) {
        const Platform::Scene& scene = world.SceneAt(s);
        nlohmann::json roots = nlohmann::json::array();
        for (std::size_t r = 0; r < scene.RootCount(); ++r) roots.push_back(scene.Root(r).Name());
        scenes.push_back({{"name", scene.Name()}, {"roots", roots}});
    }
    nlohmann::json persistent = nlohmann::json::array();
    const Platform::Scene& kept = world.PersistentScene();
    for (std::size_t r = 0; r < kept.RootCount(); ++r) {
        const Platform::SceneObject& root = kept.Root(r);
        nlohmann::json children = nlohmann::json::array();
        for (std::size_t c = 0; c < root.ChildCount(); ++c) children.push_back(root.Child(c).Name());
        persistent.push_back({{"name", root.Name()}, {"children", children}});
    }
    return {{"scenes", scenes}, {"persistent", persistent}};
}

}  // namespace QuiverApp
