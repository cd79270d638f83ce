#pragma once
// Makes the phone vibrate once in one of four patterns. It does not consult the player's
// vibration setting; the game's own flow requests no vibration.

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
