#include "framework/extensions/vibrations/Vibration.h"

#include <cstdint>
#include <string>

#include "platform/device/VibrationService.h"

namespace Orvik::Extensions::Vibrations {
namespace {

// The pattern's name from its table; a number outside it is written as "Type(7)".
std::string NameOf(Vibration::Type type) {
    const std::string_view name = Platform::EnumName(type);
    if (!name.empty()) return std::string(name);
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
