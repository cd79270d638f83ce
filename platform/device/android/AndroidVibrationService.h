#pragma once
// Vibration on Android: the vibrator service of the running activity, reached through the Java
// bridge. Compiled everywhere so its call sequence is tested; selected only on Android.

#include <string>

#include "platform/device/VibrationService.h"
#include "platform/device/android/AndroidJavaBridge.h"

namespace Platform {

class AndroidVibrationService : public VibrationService {
public:
    // The Java class whose static field "currentActivity" holds the running activity.
    static constexpr const char* DefaultPlayerClass = "org/quiver/platform/GameActivity";

    // Uses the bridge (not owned) and the player class that holds the current activity.
    explicit AndroidVibrationService(AndroidJavaBridge& bridge, std::string playerClass = DefaultPlayerClass);

    // Player class -> its "currentActivity" -> getSystemService("vibrator") -> vibrate(ms); the
    // three references are released in reverse order also when a step fails, and the failure
    // (AndroidCallError) reaches the caller.
    void Vibrate(std::string_view pattern, std::int64_t milliseconds) override;
    // The engine's one-shot vibration; the vibrator service is not touched.
    void VibrateOnce(std::string_view pattern) override;

private:
    AndroidJavaBridge& _bridge;
    std::string _playerClass;
};

}  // namespace Platform
