#include "game/ingame/PhysicsLayers.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Resources.h"

namespace Project {

void PhysicsLayers::Apply() {
    std::string path = Platform::Resources::AssetRoot();
    if (!path.empty() && path.back() != '/') path += '/';
    path += PhysicsLayerSettings::AssetFile;
    PhysicsLayerSettings settings;
    std::string error;
    // A bad file keeps the empty settings: everything touches, which is correct, only slower.
    if (!PhysicsLayerSettings::LoadFromFile(path, settings, error))
        Platform::Log::Error(error + "; every layer touches every other");
    Apply(settings);
}

void PhysicsLayers::Apply(const PhysicsLayerSettings& settings) {
    constexpr int LayerCount = Platform::SceneObject::LayerCount;
    // The whole table first, then only the pairs that differ from it are changed: each change
    // refilters every collider, and a reload with the same file changes nothing.
    std::array<std::array<bool, LayerCount>, LayerCount> ignore{};
    const auto isLayer = [](int layer) { return layer >= 0 && layer < LayerCount; };
    for (const int layer : settings.layersThatTouchNothing) {
        if (!isLayer(layer)) continue;  // only settings made in code can hold one; the file's are checked
        for (int other = 0; other < LayerCount; ++other) ignore[layer][other] = ignore[other][layer] = true;
    }
    for (const auto& [a, b] : settings.layerPairsThatDoNotTouch)
        if (isLayer(a) && isLayer(b)) ignore[a][b] = ignore[b][a] = true;
    for (int a = 0; a < LayerCount; ++a)
        for (int b = a; b < LayerCount; ++b)
            if (Platform::Physics::GetIgnoreLayerCollision(a, b) != ignore[a][b])
                Platform::Physics::IgnoreLayerCollision(a, b, ignore[a][b]);
}

}  // namespace Project
