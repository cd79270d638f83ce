#pragma once
// The first scene of a run: builds "Root" (through its base), keeps the attribution SDK's
// object alive, loads the play data and moves on to the in-game scene.

#include "game/SceneBase.h"
#include "platform/core/Object.h"

namespace Platform {
template <class T>
class ComponentType;
}

namespace Project {

class AttributionSdkObject;

class BootScene : public SceneBase {
public:
    // The scene the boot leads to.
    static constexpr const char* NEXT_SCENE = "Ingame";

    Platform::FrameTask Load() override;

    // Registers the scene file's fields.
    static void Describe(Platform::ComponentType<BootScene>& type);

private:
    Platform::Handle<AttributionSdkObject> _attributionSdkObject;
};

}  // namespace Project
