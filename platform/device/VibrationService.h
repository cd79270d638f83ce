#pragma once
// The phone's vibration as the platform offers it: a vibration of a chosen length through the
// vibrator service, and the platform's own one-shot vibration. Desktop and headless builds record
// each request as a "vibrate" event in the event log and do nothing else; Android goes through
// the vibrator bridge (platform/device/android/); the web build maps it to the browser's call.

#include <cstdint>
#include <string_view>

namespace Platform {

class VibrationService {
public:
    virtual ~VibrationService() = default;

    // One vibration of the given length through the phone's vibrator service. pattern is the
    // caller's name for the request ("Short", say), for logs only.
    virtual void Vibrate(std::string_view pattern, std::int64_t milliseconds) = 0;
    // The platform's built-in one-shot vibration, whose length the platform chooses.
    virtual void VibrateOnce(std::string_view pattern) = 0;

    // The service in force: the one set with SetCurrent, else this platform's own.
    static VibrationService& Current();
    // Uses service from now on (tests, ports); null goes back to the platform's own. Not owned.
    static void SetCurrent(VibrationService* service);
};

// Desktop and headless: every request becomes one "vibrate" event with its pattern, length and
// route ("vibrator" or "oneShot"), and nothing vibrates.
class EventLogVibrationService : public VibrationService {
public:
    // The length the desktop reports for the platform's one-shot vibration.
    static constexpr std::int64_t OneShotMilliseconds = 400;

    // Records {"event":"vibrate","pattern":...,"durationMs":...,"route":"vibrator"}.
    void Vibrate(std::string_view pattern, std::int64_t milliseconds) override;
    // Records {"event":"vibrate","pattern":...,"durationMs":400,"route":"oneShot"}.
    void VibrateOnce(std::string_view pattern) override;
};

}  // namespace Platform
