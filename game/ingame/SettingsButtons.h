#pragma once
// The home screen's two switch buttons: sound and vibration, each a round button showing its on
// or off picture. A tap flips the player's switch in the play data and saves it at once; the sound
// switch also holds or continues the music at once. The buttons sit on top of the home screen's
// tap-to-start background, so a tap on one never starts the match.
//
// The template wires the buttons and their images; FeelSettings::settingsButtons hides both.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Button;
class Image;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class SettingsButtons : public Platform::Component {
public:
    // The sprites of the in-game atlas the buttons show.
    static constexpr const char* ATLAS_PATH = "Common/UI/Atlas/Ingame";
    static constexpr const char* SOUND_ON_SPRITE = "SoundOn";
    static constexpr const char* SOUND_OFF_SPRITE = "SoundOff";
    static constexpr const char* VIBRATION_ON_SPRITE = "VibrationOn";
    static constexpr const char* VIBRATION_OFF_SPRITE = "VibrationOff";

    // Registers the fields: soundButton, soundImage, vibrationButton, vibrationImage.
    static void Describe(Platform::ComponentType<SettingsButtons>& type);

    // Flip a switch as a tap on its button does: the play data, the save, the picture, the music.
    void ToggleSound();
    void ToggleVibration();

    // The parts, for tests; null where the template gives none.
    Platform::Button* SoundButton() const;
    Platform::Button* VibrationButton() const;
    Platform::Image* SoundImage() const;
    Platform::Image* VibrationImage() const;

protected:
    // Arms both buttons and shows the play data's switches (or hides the buttons when the shipped
    // switch turns them off).
    void OnCreate() override;

private:
    // Shows each switch's picture from the play data.
    void Refresh();

    Platform::Handle<Platform::Button> _soundButton;
    Platform::Handle<Platform::Image> _soundImage;
    Platform::Handle<Platform::Button> _vibrationButton;
    Platform::Handle<Platform::Image> _vibrationImage;
};

}  // namespace Project
