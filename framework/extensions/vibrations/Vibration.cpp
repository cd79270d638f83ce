#include "framework/extensions/vibrations/Vibration.h"

#include <cstdint>
#include <string>

#include "platform/device/VibrationService.h"

namespace Orvik::Extensions::Vibrations {
namespace {

std::string NameOf(Vibration::Type type) {
    switch (type) {
        case Vibration::Type::Short:
            return "Short";
        case Vibration::Type::Short_Strong:
            return "Short_Strong";
        case Vibration::Type::Medium:
            return "Medium";
        case Vibration::Type::Long:
            return "Long";
    }
    return "Type(" + std::to_string(static_cast<int>(type)) + ")";
}

}  // namespace

void Vibration::Vibrate(Type type) {
    if (type == Type::Long) {
        Platform::VibrationService::Current().VibrateOnce(NameOf(type));
        return;
    }
    VibrateForAndroid(type);
}

void Vibration::VibrateForAndroid(Type type) {
    // Unsigned, so that a negative number counts as large and vibrates long.
    const bool isShort = static_cast<unsigned>(static_cast<int>(type)) < 2u;
    const std::int64_t milliseconds = isShort ? 50 : 500;
    Platform::VibrationService::Current().Vibrate(NameOf(type), milliseconds);
}

}  // namespace Orvik::Extensions::Vibrations
