/*
 * Ties each UI component type to a fixed text name in the global registry, then installs the
 * sprite atlas loader, all in one call.
 */
#include "platform/ui/UiComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlasLoader.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"

namespace Platform {

void RegisterUiComponents() {
    ComponentRegistry& registry = ComponentRegistry::Global();
    // The names are literals separate from the classes, so renaming a class in C++ leaves its
    // registered name as it was.
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<EventSystem>("EventSystem");
    registry.Register<StandaloneInputModule>("StandaloneInputModule");
    InstallSpriteAtlasLoader();
}

}  // namespace Platform
