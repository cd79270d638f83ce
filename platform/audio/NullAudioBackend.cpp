/*
 * Keeps each voice's play state in a map and touches nothing else. No clip end is noticed here, so
 * a started voice reads as Playing until a later call changes it.
 */
#include "platform/audio/NullAudioBackend.h"

namespace Platform {

AudioBackend::SourceId NullAudioBackend::CreateSource() {
    // Ids count up from 1, leaving 0 to mean no voice.
    const SourceId id = _next++;
    _voices[id] = VoiceState::Stopped;
    return id;
}

void NullAudioBackend::DestroySource(SourceId source) { _voices.erase(source); }

void NullAudioBackend::SetClip(SourceId source, const AudioClip*) { Stop(source); }

void NullAudioBackend::Play(SourceId source, float) {
    if (auto it = _voices.find(source); it != _voices.end()) it->second = VoiceState::Playing;
}

void NullAudioBackend::Pause(SourceId source) {
    // A stopped voice stays Stopped, as nothing is there to hold.
    if (auto it = _voices.find(source); it != _voices.end() && it->second == VoiceState::Playing)
        it->second = VoiceState::Paused;
}

void NullAudioBackend::Stop(SourceId source) {
    if (auto it = _voices.find(source); it != _voices.end()) it->second = VoiceState::Stopped;
}

AudioBackend::VoiceState NullAudioBackend::QueryState(SourceId source) const {
    const auto it = _voices.find(source);
    return it == _voices.end() ? VoiceState::Unknown : it->second;
}

}  // namespace Platform
