/*
 * Flips the player's sound and vibration switches from two home-screen buttons and keeps their
 * pictures in step with the play data. The buttons' click listeners lead to the toggle methods,
 * which write and save the new value before giving feedback and redrawing. No switch state is held
 * here: each toggle and redraw reads the play data afresh.
 */
#include "game/ingame/SettingsButtons.h"

#include "framework/helpers/ObjectExtensionMethods.h"
#include "game/CommonData.h"
#include "game/FeelSettings.h"
#include "game/GameEvents.h"
#include "game/GameFeedback.h"
#include "game/SceneManager.h"
#include "game/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Project {
namespace {

// Null while no scene manager exists, so callers must check before use.
CommonData* PlayData() {
    const Project::SceneManager* scenes = Project::SceneManager::Instance();
    return scenes ? scenes->CommonData() : nullptr;
}

}  // namespace

void SettingsButtons::Describe(Platform::ComponentType<SettingsButtons>& type) {
    type.Field("soundButton", &SettingsButtons::_soundButton)
        .Field("soundImage", &SettingsButtons::_soundImage)
        .Field("vibrationButton", &SettingsButtons::_vibrationButton)
        .Field("vibrationImage", &SettingsButtons::_vibrationImage);
}

Platform::Button* SettingsButtons::SoundButton() const { return _soundButton.Get(); }
Platform::Button* SettingsButtons::VibrationButton() const { return _vibrationButton.Get(); }
Platform::Image* SettingsButtons::SoundImage() const { return _soundImage.Get(); }
Platform::Image* SettingsButtons::VibrationImage() const { return _vibrationImage.Get(); }

// When the buttons are switched off this returns early, so no listener is added and the template's
// pictures stay as they are.
void SettingsButtons::OnCreate() {
    if (!FeelSettings::Current().settingsButtons) {
        for (Platform::Button* button : {SoundButton(), VibrationButton()})
            if (button) Orvik::SetActiveSafe(button->GetSceneObject(), false);
        return;
    }
    if (Platform::Button* button = SoundButton()) button->AddListener([this] { ToggleSound(); });
    if (Platform::Button* button = VibrationButton()) button->AddListener([this] { ToggleVibration(); });
    Refresh();
}

// Without play data nothing changes. From on, isOn becomes false: false is saved, PauseBgm gets
// true and the off picture is shown.
void SettingsButtons::ToggleSound() {
    CommonData* data = PlayData();
    if (!data) return;
    const bool isOn = !data->IsSoundOn();
    data->SetIsSoundOn(isOn);
    data->SavePlayData();
    // At once: the music (if any) holds while the switch is off and goes on where it was.
    SoundManager::Instance()->PauseBgm(!isOn);
    GameEvents::SettingChanged("sound", isOn);
    // Heard only when the tap turned sound on: the switch holds for this sound too.
    GameFeedback::PlaySe(SoundId::Tap);
    Refresh();
}

void SettingsButtons::ToggleVibration() {
    CommonData* data = PlayData();
    if (!data) return;
    const bool isOn = !data->IsVibrationOn();
    data->SetIsVibrationOn(isOn);
    // The value is stored before the feedback calls below, so they run under the new setting.
    data->SavePlayData();
    GameEvents::SettingChanged("vibration", isOn);
    GameFeedback::PlaySe(SoundId::Tap);
    // A buzz tells the player vibration is now on (and none when it is off).
    GameFeedback::Vibrate(GameFeedback::Buzz::Catch);
    Refresh();
}

// Missing play data counts as on for both switches; the short-circuit also keeps the null pointer
// from being read.
void SettingsButtons::Refresh() {
    const CommonData* data = PlayData();
    const bool soundOn = !data || data->IsSoundOn();
    const bool vibrationOn = !data || data->IsVibrationOn();
    if (Platform::Image* image = SoundImage())
        image->SetSprite(ATLAS_PATH, soundOn ? SOUND_ON_SPRITE : SOUND_OFF_SPRITE);
    if (Platform::Image* image = VibrationImage())
        image->SetSprite(ATLAS_PATH, vibrationOn ? VIBRATION_ON_SPRITE : VIBRATION_OFF_SPRITE);
}

}  // namespace Project
