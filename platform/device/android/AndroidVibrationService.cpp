#include "platform/device/android/AndroidVibrationService.h"

#include <array>
#include <utility>

namespace Platform {
namespace {

// The references of one call sequence, released in reverse order however the sequence ends.
class LocalRefs {
public:
    explicit LocalRefs(AndroidJavaBridge& bridge) : _bridge(bridge) {}
    ~LocalRefs() {
        for (std::size_t i = _count; i-- > 0;) _bridge.Release(_refs[i]);
    }
    LocalRefs(const LocalRefs&) = delete;
    LocalRefs& operator=(const LocalRefs&) = delete;

    // Keeps ref for release; throws when it is none, naming what was expected.
    AndroidJavaBridge::Ref Keep(AndroidJavaBridge::Ref ref, const char* what) {
        if (ref == 0) throw AndroidCallError(std::string("vibration: ") + what + " is missing");
        _refs[_count++] = ref;
        return ref;
    }

private:
    AndroidJavaBridge& _bridge;
    std::array<AndroidJavaBridge::Ref, 3> _refs{};
    std::size_t _count = 0;
};

}  // namespace

AndroidVibrationService::AndroidVibrationService(AndroidJavaBridge& bridge, std::string playerClass)
    : _bridge(bridge), _playerClass(std::move(playerClass)) {}

void AndroidVibrationService::Vibrate(std::string_view /*pattern*/, std::int64_t milliseconds) {
    LocalRefs refs(_bridge);
    const auto player = refs.Keep(_bridge.FindClass(_playerClass), "the player class");
    const auto activity = refs.Keep(_bridge.GetStaticObjectField(player, "currentActivity"), "the current activity");
    const auto vibrator =
        refs.Keep(_bridge.CallObjectMethod(activity, "getSystemService", "vibrator"), "the vibrator service");
    _bridge.CallVoidMethod(vibrator, "vibrate", milliseconds);
}

void AndroidVibrationService::VibrateOnce(std::string_view /*pattern*/) { _bridge.DeviceVibrateOnce(); }

}  // namespace Platform
