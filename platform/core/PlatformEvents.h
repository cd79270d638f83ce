#pragma once
// The engine's own event log entries, one typed function each (docs/headless.md lists them).
// Each returns at once when no log is open, so a normal run builds no fields.

#include <cstdint>
#include <string_view>

#include "platform/core/EventLog.h"

namespace Platform::PlatformEvents {

// "sceneLoaded": the scene finished loading.
inline void SceneLoaded(std::string_view scene) {
    if (!EventLog::IsOpen()) return;
    EventLog::Record("sceneLoaded", {{"scene", scene}});
}

// "sceneUnloaded": the scene finished unloading.
inline void SceneUnloaded(std::string_view scene) {
    if (!EventLog::IsOpen()) return;
    EventLog::Record("sceneUnloaded", {{"scene", scene}});
}

// "vibrate": the game asked the device to vibrate; route is "vibrator" (a pattern for a length)
// or "oneShot" (the device's own short buzz).
inline void Vibrate(std::string_view pattern, std::int64_t durationMs, std::string_view route) {
    if (!EventLog::IsOpen()) return;
    EventLog::Record("vibrate", {{"pattern", pattern}, {"durationMs", durationMs}, {"route", route}});
}

// "socialSdkIsInitialized": the social SDK was asked whether it is set up; result is its answer.
inline void SocialSdkIsInitialized(bool result) {
    if (!EventLog::IsOpen()) return;
    EventLog::Record("socialSdkIsInitialized", {{"result", result}});
}

// "socialSdkInit": the social SDK was set up.
inline void SocialSdkInit() {
    if (!EventLog::IsOpen()) return;
    EventLog::Record("socialSdkInit");
}

// "socialSdkActivateApp": the app told the social SDK it was activated.
inline void SocialSdkActivateApp() {
    if (!EventLog::IsOpen()) return;
    EventLog::Record("socialSdkActivateApp");
}

}  // namespace Platform::PlatformEvents
