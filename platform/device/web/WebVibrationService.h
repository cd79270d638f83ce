#pragma once
// Vibration in the browser: navigator.vibrate where the browser has it (Android's Chrome and
// Firefox; iOS has none), and the same "vibrate" event as the desktop in every case, so a log
// reads the same on both. Web builds only (emscripten).

#include "platform/device/VibrationService.h"

namespace Platform {

class WebVibrationService : public VibrationService {
public:
    // navigator.vibrate(milliseconds), then the desktop's "vibrate" event (route "vibrator").
    void Vibrate(std::string_view pattern, std::int64_t milliseconds) override;
    // navigator.vibrate of the desktop's one-shot length: a browser has no one-shot of its own.
    void VibrateOnce(std::string_view pattern) override;
};

}  // namespace Platform
