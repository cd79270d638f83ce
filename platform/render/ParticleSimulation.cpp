#include "platform/render/ParticleSimulation.h"

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace Platform {

void ParticleSimulation::StepComponent(Component& system, float deltaTime) {
    static_cast<ParticleSystem&>(system).Simulate(deltaTime);
}

void ParticleSimulation::OnObjectActivation(SceneObject& object, bool active) {
    if (!active) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* system = dynamic_cast<ParticleSystem*>(&object.ComponentAt(i));
        // Systems not created yet start from their own OnCreate, which follows this notice.
        if (system && system->_simulation == this && !system->IsDestroyRequested()) system->OnActivated();
    }
}

}  // namespace Platform
