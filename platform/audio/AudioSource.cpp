/*
 * Plays a clip through a back end voice while keeping its own play state on the game clock. The
 * position is not counted up each frame but worked out from an anchor, a clip position paired with
 * the game time at which it held, so whatever changes the rate or looping must move the anchor
 * first. A voice is opened on the first Play and then kept until the source is removed or
 * destroyed. Until then the setters only store their values, and EnsureVoice hands them all over
 * at once.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/ComponentType.h"
#include "platform/resources/Resources.h"

namespace Platform {

// Asset files name a clip by its resource path ("Common/SE/SE001"); null means no clip.
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    bool Read(const nlohmann::json& v, std::shared_ptr<const AudioClip>& out, ReadContext& ctx) const {
        if (v.is_null()) {
            out = nullptr;
            return true;
        }
        if (!v.is_string()) return ctx.Fail("expected an audio clip's resource path, got " + ReadContext::Describe(v));
        const auto& path = v.get_ref<const std::string&>();
        out = Resources::Load<AudioClip>(path);
        // A path that does not load is an error, so a misspelled name is not mistaken for having
        // no clip.
        if (!out) return ctx.Fail("there is no readable audio clip at resource path '" + path + "'");
        return true;
    }
};

void AudioSource::Describe(ComponentType<AudioSource>& type) {
    type.Field("clip", &AudioSource::_clip)
        .Field("loop", &AudioSource::_loop)
        .Field("volume", &AudioSource::_volume)
        .Field("pitch", &AudioSource::_pitch)
        .Field("spatial", &AudioSource::_spatial)
        .Field("playOnCreate", &AudioSource::_playOnCreate);
}

AudioSource::~AudioSource() { ReleaseVoice(); }

double AudioSource::Now() {
    World* world = World::CurrentOrNull();
    return world ? world->GetClock().GameTime() : 0.0;
}

// Position before any wrapping or end check. With the anchor at 1.5 seconds at game time 10 and a
// rate of 2, game time 12 gives 1.5 + 2 * 2 = 5.5, even in a 4 second clip.
double AudioSource::RawPosition() const {
    switch (_state) {
        case State::Playing:
            return _anchorPosition + (Now() - _anchorTime) * Rate();
        case State::Paused:
            return _anchorPosition;
        case State::Stopped:
            break;
    }
    return 0.0;
}

// Notices that a one-shot clip has run out and turns the source to stopped. It is const so that
// queries such as IsPlaying and Time can call it and never report a clip that is already over.
void AudioSource::Settle() const {
    if (_state != State::Playing || _loop || !_clip) return;
    if (RawPosition() < _clip->Length()) return;
    _state = State::Stopped;
    _anchorPosition = 0;
    if (_voice) AudioDevice::Backend().Stop(_voice);
}

// Moves the anchor to the present. Without it a new rate would also apply to time already played:
// going from rate 1 to 2 after 3 seconds would make the position jump from 3 to 6.
void AudioSource::Rebase() {
    if (_state != State::Playing) return;
    _anchorPosition = Time();
    _anchorTime = Now();
}

// Returns 0 when no voice can be had; the source then still plays on the clock, unheard, and the
// next Play tries again.
AudioBackend::SourceId AudioSource::EnsureVoice() {
    if (_voice) return _voice;
    _voice = AudioDevice::OpenVoice();
    if (!_voice) return 0;
    AudioBackend& backend = AudioDevice::Backend();
    backend.SetClip(_voice, _clip.get());
    backend.SetLoop(_voice, _loop);
    backend.SetVolume(_voice, _volume);
    backend.SetPitch(_voice, _pitch);
    PushPlacement();
    return _voice;
}

void AudioSource::ReleaseVoice() {
    AudioDevice::CloseVoice(_voice);
    _voice = 0;
}

// Remembers the position it sent, so OnFrame can tell whether the object has moved since.
void AudioSource::PushPlacement() {
    if (!_voice) return;
    _placedAt = _spatial ? GetTransform().Position() : Vec3(0, 0, 0);
    AudioDevice::Backend().SetPlacement(_voice, _spatial, _placedAt);
}

// Stops first, because the old position means nothing in another clip. The voice is kept for the
// new one.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
    if (_voice) AudioDevice::Backend().SetClip(_voice, _clip.get());
}

void AudioSource::SetLoop(bool loop) {
    Settle();
    // Must run while the old loop flag is still set, so that Time wraps the position. A looping 4
    // second clip at raw position 5.5 is anchored at 1.5; with the flag cleared first, it would
    // count as past its end and stop.
    Rebase();
    _loop = loop;
    if (_voice) AudioDevice::Backend().SetLoop(_voice, _loop);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_voice) AudioDevice::Backend().SetVolume(_voice, _volume);
}

void AudioSource::SetPitch(float pitch) {
    Settle();
    Rebase();
    _pitch = pitch;
    if (_voice) AudioDevice::Backend().SetPitch(_voice, _pitch);
}

void AudioSource::SetSpatial(bool spatial) {
    _spatial = spatial;
    PushPlacement();
}

// Starts from the beginning, even if the source is already playing or paused.
void AudioSource::Play() {
    if (!_clip) {
        Log::Warningf("the audio source on '{}' has no clip to play", GetSceneObject().Name());
        Stop();
        return;
    }
    _state = State::Playing;
    _anchorPosition = 0;
    _anchorTime = Now();
    if (EnsureVoice()) AudioDevice::Backend().Play(_voice, 0.0f);
}

void AudioSource::Pause() {
    Settle();
    if (_state != State::Playing) return;
    // Read before the state changes, since a paused source reports the old anchor instead of the
    // current position.
    _anchorPosition = Time();
    _state = State::Paused;
    if (_voice) AudioDevice::Backend().Pause(_voice);
}

void AudioSource::UnPause() {
    if (_state != State::Paused) return;
    _state = State::Playing;
    // Restarting the anchor time here keeps the time spent paused out of the position.
    _anchorTime = Now();
    if (_voice) AudioDevice::Backend().Play(_voice, static_cast<float>(_anchorPosition));
}

void AudioSource::Stop() {
    _state = State::Stopped;
    _anchorPosition = 0;
    if (_voice) AudioDevice::Backend().Stop(_voice);
}

bool AudioSource::IsPlaying() const {
    Settle();
    return _state == State::Playing;
}

bool AudioSource::IsPaused() const { return _state == State::Paused; }

// Wraps a looping position into the clip, so 5.5 in a 4 second clip reads 1.5, and holds any other
// at the clip's length. A stopped source reads 0.
float AudioSource::Time() const {
    Settle();
    if (_state == State::Stopped || !_clip) return 0.0f;
    const double length = _clip->Length();
    double position = RawPosition();
    if (_loop && length > 0) position = std::fmod(position, length);
    return static_cast<float>(std::min(position, length));
}

// Does nothing on a stopped source. On a paused one only the anchor moves, and UnPause later
// starts the voice from there.
void AudioSource::SetTime(float seconds) {
    Settle();
    if (_state == State::Stopped || !_clip) return;
    _anchorPosition = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(_clip->Length()));
    _anchorTime = Now();
    if (_state == State::Playing && _voice) AudioDevice::Backend().Play(_voice, static_cast<float>(_anchorPosition));
}

void AudioSource::OnCreate() {
    // Values from a file have not been through the setters.
    _volume = std::clamp(_volume, 0.0f, 1.0f);
    if (_playOnCreate) Play();
}

void AudioSource::OnFrame() {
    // Stops the voice of a finished one-shot clip even when nobody asks the source for its state.
    Settle();
    if (_spatial && _voice && GetTransform().Position() != _placedAt) PushPlacement();
}

// Sets the voice to 0 on release, so the destructor's own release finds nothing left to close.
void AudioSource::OnRemoved() {
    Stop();
    ReleaseVoice();
}

}  // namespace Platform
