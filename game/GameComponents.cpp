/*
 * Fills the global component registry by registering the engine's types, then the scenes and other
 * components listed here, then the actor and view groups through their own functions.
 */
#include "game/GameComponents.h"

#include "framework/extensions/social_sdk_wrapper/SocialSdkController.h"
#include "game/AttributionSdkObject.h"
#include "game/BootScene.h"
#include "game/LoadingIndicator.h"
#include "game/LoadingScene.h"
#include "game/TemplateScene.h"
#include "game/Transition.h"
#include "game/ingame/ActorComponents.h"
#include "game/ingame/IngameScene.h"
#include "game/ingame/ViewComponents.h"
#include "platform/EngineComponents.h"
#include "platform/resources/ComponentRegistry.h"

namespace Project {

void RegisterGameComponents() {
    Platform::RegisterEngineComponents();
    auto& registry = Platform::ComponentRegistry::Global();
    // The string is the name the type is registered under, separate from the C++ class name:
    // renaming a class leaves it as it was, while changing the string breaks asset files that use
    // the old one.
    registry.Register<BootScene>("BootScene");
    registry.Register<LoadingScene>("LoadingScene");
    registry.Register<TemplateScene>("TemplateScene");
    registry.Register<IngameScene>("IngameScene");
    registry.Register<Transition>("Transition");
    registry.Register<AttributionSdkObject>("AttributionSdkObject");
    registry.Register<LoadingIndicator>("LoadingIndicator");
    registry.Register<Orvik::Extensions::SocialSdkWrapper::SocialSdkController>("SocialSdkController");
    RegisterActorComponents();
    RegisterViewComponents();
}

}  // namespace Project
