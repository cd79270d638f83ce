/*
 * Picks the vibration service callers get: an override when one is set, else one chosen at compile
 * time for the platform. The event-log version turns both kinds of request into the same event,
 * told apart by the route text.
 */
#include "platform/device/VibrationService.h"

#include "platform/core/PlatformEvents.h"

#if defined(__ANDROID__)
#include "platform/device/android/AndroidJavaBridge.h"
#include "platform/device/android/AndroidVibrationService.h"
#elif defined(__EMSCRIPTEN__)
#include "platform/device/web/WebVibrationService.h"
#endif

namespace Platform {
namespace {

VibrationService*& Override() {
    static VibrationService* service = nullptr;
    return service;
}

VibrationService& PlatformOwn() {
#if defined(__ANDROID__)
    // Built on the first call that finds no override, so the bridge must be ready by then; later
    // calls reuse this object.
    static AndroidVibrationService service(*AndroidJavaBridge::Instance());
#elif defined(__EMSCRIPTEN__)
    static WebVibrationService service;
#else
    static EventLogVibrationService service;
#endif
    return service;
}

}  // namespace

VibrationService& VibrationService::Current() { return Override() ? *Override() : PlatformOwn(); }

void VibrationService::SetCurrent(VibrationService* service) { Override() = service; }

void EventLogVibrationService::Vibrate(std::string_view pattern, std::int64_t milliseconds) {
    PlatformEvents::Vibrate(pattern, milliseconds, "vibrator");
}

void EventLogVibrationService::VibrateOnce(std::string_view pattern) {
    // The caller gives no length here, so the event carries the fixed 400.
    PlatformEvents::Vibrate(pattern, OneShotMilliseconds, "oneShot");
}

}  // namespace Platform
