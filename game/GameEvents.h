#pragma once
// The game layer's event log entries outside the in-game scene (IngameEvents.h has those), one
// typed function each; each returns at once when no log is open.

#include <string_view>

#include "platform/core/EventLog.h"

namespace Project::GameEvents {

// "soundPlayed": a sound started; category "Se" or "Bgm", id its number in the resources.
inline void SoundPlayed(std::string_view category, int id) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("soundPlayed", {{"category", category}, {"id", id}});
}

// "settingChanged": the player flipped a switch on the home screen; name "sound" or "vibration".
inline void SettingChanged(std::string_view name, bool isOn) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("settingChanged", {{"name", name}, {"on", isOn}});
}

}  // namespace Project::GameEvents
