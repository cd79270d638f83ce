#include "game/GameComponents.h"

#include "game/StandInScenes.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/EngineComponents.h"

namespace Project {

void RegisterGameComponents() {
    Platform::RegisterEngineComponents();
    auto& registry = Platform::ComponentRegistry::Global();
    registry.Register<BootStandInScene>("BootStandInScene");
    registry.Register<SecondStandInScene>("SecondStandInScene");
}

}  // namespace Project
