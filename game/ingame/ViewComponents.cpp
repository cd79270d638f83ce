/*
 * Ties the names used in asset files to the view's component classes by entering each pair in the
 * global component registry. It keeps no state of its own; the registry holds the result.
 */
#include "game/ingame/ViewComponents.h"

#include "game/ingame/CameraFader.h"
#include "game/ingame/IngameView.h"
#include "game/ingame/PulsingAlpha.h"
#include "game/ingame/ScreenView.h"
#include "game/ingame/SettingsButtons.h"
#include "game/ingame/StageLabel.h"
#include "game/ingame/TargetMarker.h"
#include "game/ingame/TargetMarkerGroup.h"
#include "game/ingame/TeachingHint.h"
#include "game/ingame/TimeCounter.h"
#include "platform/resources/ComponentRegistry.h"

namespace Project {

void RegisterViewComponents() {
    auto& registry = Platform::ComponentRegistry::Global();
    // The string is the lookup name and need not follow the class name, so renaming a class leaves
    // asset files valid as long as its string here stays the same.
    registry.Register<TargetMarker>("TargetMarker");
    registry.Register<TargetMarkerGroup>("TargetMarkerGroup");
    registry.Register<IngameView>("IngameView");
    registry.Register<HomeView>("HomeView");
    registry.Register<ClearResultView>("ClearResultView");
    registry.Register<LoseResultView>("LoseResultView");
    registry.Register<TimeCounter>("TimeCounter");
    registry.Register<StageLabel>("StageLabel");
    registry.Register<SettingsButtons>("SettingsButtons");
    registry.Register<TeachingHint>("TeachingHint");
    registry.Register<PulsingAlpha>("PulsingAlpha");
    registry.Register<CameraFader>("CameraFader");
}

}  // namespace Project
