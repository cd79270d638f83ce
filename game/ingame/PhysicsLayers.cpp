#include "game/ingame/PhysicsLayers.h"

#include "game/ingame/LayerId.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

namespace Project {

void PhysicsLayers::Apply() {
    for (int layer = 0; layer < Platform::SceneObject::LayerCount; ++layer) {
        Platform::Physics::IgnoreLayerCollision(LayerId::ARROW, layer);
        Platform::Physics::IgnoreLayerCollision(LayerId::PLAYER_PLANE, layer);
    }
}

}  // namespace Project
