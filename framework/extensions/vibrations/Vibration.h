#pragma once
// Makes the phone vibrate once in one of four patterns. It does not consult the player's
// vibration setting; the game's own flow requests no vibration.

#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace Orvik::Extensions::Vibrations {

class Vibration {
public:
    // The patterns; any other number vibrates like Medium.
    enum class Type : int {
        Short = 0,         // 50 ms through the vibrator service
        Short_Strong = 1,  // the same as Short
        Medium = 2,        // 500 ms through the vibrator service
        Long = 3,          // the platform's one-shot vibration, its length set by the platform
    };

    Vibration() = delete;

    // Vibrates once; failures of the platform's calls reach the caller.
    static void Vibrate(Type type);

private:
    // The vibrator-service path: 50 ms below Medium, 500 ms otherwise.
    static void VibrateForAndroid(Type type);
};

}  // namespace Orvik::Extensions::Vibrations

// The patterns' names, as the event log writes them.
template <>
struct Platform::EnumNames<Orvik::Extensions::Vibrations::Vibration::Type> {
    using Type = Orvik::Extensions::Vibrations::Vibration::Type;
    static constexpr std::pair<Type, std::string_view> entries[] = {
        {Type::Short, "Short"}, {Type::Short_Strong, "Short_Strong"}, {Type::Medium, "Medium"}, {Type::Long, "Long"}};
};
