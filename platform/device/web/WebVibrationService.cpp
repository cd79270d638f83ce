#include "platform/device/web/WebVibrationService.h"

#include <emscripten.h>

namespace Platform {
namespace {

void VibrateInBrowser(std::int64_t milliseconds) {
    // A page may only vibrate after the player touched it; before that the browser ignores it.
    EM_ASM(
        {
            if (typeof navigator != "undefined" && typeof navigator.vibrate == "function") {
                try {
                    navigator.vibrate($0);
                } catch (e) {
                }
            }
        },
        static_cast<double>(milliseconds));
}

}  // namespace

void WebVibrationService::Vibrate(std::string_view pattern, std::int64_t milliseconds) {
    VibrateInBrowser(milliseconds);
    EventLogVibrationService().Vibrate(pattern, milliseconds);
}

void WebVibrationService::VibrateOnce(std::string_view pattern) {
    VibrateInBrowser(EventLogVibrationService::OneShotMilliseconds);
    EventLogVibrationService().VibrateOnce(pattern);
}

}  // namespace Platform
