/*
 * Enters the actor component types in the engine's global registry, each under a text name equal
 * to its class name.
 */
#include "game/ingame/ActorComponents.h"

#include "game/ingame/Arrow.h"
#include "game/ingame/Bow.h"
#include "game/ingame/Character.h"
#include "game/ingame/Enemy.h"
#include "game/ingame/FirstPersonHand.h"
#include "game/ingame/Player.h"
#include "game/ingame/PoseHold.h"
#include "game/ingame/StageMesh.h"
#include "game/ingame/StagePreview.h"
#include "platform/resources/ComponentRegistry.h"

namespace Project {

void RegisterActorComponents() {
    auto& registry = Platform::ComponentRegistry::Global();
    // The string is the name asset files use, so renaming a class must not change it unless the
    // assets change too. A new component type needs a line here before an asset can name it.
    registry.Register<Character>("Character");
    registry.Register<Bow>("Bow");
    registry.Register<Arrow>("Arrow");
    registry.Register<FirstPersonHand>("FirstPersonHand");
    registry.Register<Player>("Player");
    registry.Register<Enemy>("Enemy");
    registry.Register<StageMesh>("StageMesh");
    registry.Register<StagePreview>("StagePreview");
    registry.Register<PoseHold>("PoseHold");
}

}  // namespace Project
