/*
 * Keeps one audio source's playback state and lets it be used again and again. OnInitialize
 * assigns a clip, Play starts it, OnUpdate advances fades and playing time, and Release, reached
 * through Stop, a finished fade-out or the end of the clip, makes the voice free. The source is
 * held by a handle, so each use checks that it still exists.
 */
#include "framework/sound/Sound.h"

#include <algorithm>
#include <utility>

namespace Orvik {

using Platform::AudioClip;
using Platform::AudioSource;

Sound::Sound(AudioSource* source) : _source(source) {}

Sound::Sound(AudioSource* source, int category, int id, std::shared_ptr<const AudioClip> clip, float time)
    : _source(source) {
    OnInitialize(category, id, std::move(clip), time);
}

void Sound::OnInitialize(int category, int id, std::shared_ptr<const AudioClip> clip, float time) {
    _used = true;
    _category = category;
    _id = id;
    // Read before the clip is moved into the source below; with no clip the length is 0.
    _clipLength = clip ? clip->Length() : 0.0f;
    if (AudioSource* source = _source.Get()) source->SetClip(std::move(clip));
    _startTime = time;
    _playTotalTime = 0;
    _isPlaying = false;
    // A fade left over from the voice's last use must not carry into this one.
    _fadeInTimer = _fadeInTimeLength = 0;
    _fadeOutTimer = _fadeOutTimeLength = 0;
}

void Sound::Play(bool loop, float volume, float pitch, float fadeTime) {
    AudioSource* source = _source.Get();
    if (!source) return;
    _loop = loop;
    source->SetLoop(loop);
    // Kept because both fades scale it; a volume of 1.5 is stored as 1.
    _targetVolume = std::clamp(volume, 0.0f, 1.0f);
    source->SetVolume(fadeTime > 0 ? 0.0f : _targetVolume);
    source->SetPitch(pitch);
    _fadeInTimer = _fadeInTimeLength = fadeTime;
    source->Play();
    _isPlaying = true;
}

void Sound::Stop(float fadeOutTime) {
    // Written as a negation so that NaN also releases at once instead of becoming a fade length.
    if (!(fadeOutTime > 0)) {
        Release();
        return;
    }
    _fadeOutTimer = _fadeOutTimeLength = fadeOutTime;
}

void Sound::Pause() {
    AudioSource* source = _source.Get();
    if (!source) return;
    source->Pause();
    _isPlaying = false;
}

void Sound::Unpause() {
    AudioSource* source = _source.Get();
    if (!source) return;
    source->UnPause();
    _isPlaying = true;
}

void Sound::Release() {
    if (AudioSource* source = _source.Get()) {
        source->Stop();
        // Detaches the clip from the idle source; id and category stay readable until the next
        // assignment.
        source->SetClip(nullptr);
    }
    _used = false;
    _isPlaying = false;
}

void Sound::OnUpdate(float deltaTime) {
    AudioSource* source = _source.Get();
    if (!source) return;
    if (_isPlaying) {
        // Advances only while playing, which is what makes a paused sound keep its place in the
        // countdown below.
        _playTotalTime += deltaTime;
        if (_fadeInTimer > 0) {
            _fadeInTimer = std::max(0.0f, _fadeInTimer - deltaTime);
            // With a 2 second fade, 1.5 seconds left and a target of 0.8, this gives 0.5 / 2 * 0.8
            // = 0.2.
            source->SetVolume((_fadeInTimeLength - _fadeInTimer) / _fadeInTimeLength * _targetVolume);
        }
        if (_fadeOutTimer > 0) {
            _fadeOutTimer = std::max(0.0f, _fadeOutTimer - deltaTime);
            // The mirror of the fade-in: 0.5 of 2 seconds left and a target of 0.8 give (1 - 0.75)
            // * 0.8 = 0.2. It runs second, so its volume stands when both fades are active.
            source->SetVolume((1.0f - (_fadeOutTimeLength - _fadeOutTimer) / _fadeOutTimeLength) * _targetVolume);
            if (_fadeOutTimer <= 0) {
                Release();
                return;
            }
        }
    }
    // A 3 second clip is released once 4 seconds of playing time have passed; a looping one ends
    // only through Stop or Release.
    if (!_loop && _playTotalTime >= static_cast<double>(_clipLength + PoolRecycleDelta)) Release();
}

}  // namespace Orvik
