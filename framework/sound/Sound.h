#pragma once
// One pooled voice of the sound manager: the clip it plays, its fades, and when it is done.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"

namespace Orvik {

class Sound {
public:
    // Seconds of playing time past a non-looping clip's end before its voice is free again.
    static constexpr float PoolRecycleDelta = 1.0f;

    // A free sound on source (none: an inert handle on which every operation does nothing).
    explicit Sound(Platform::AudioSource* source);
    // A sound on source assigned at once, as by OnInitialize.
    Sound(Platform::AudioSource* source, int category, int id, std::shared_ptr<const Platform::AudioClip> clip,
          float time);

    // True from the moment a clip is assigned until the sound is released.
    bool Used() const { return _used; }
    // Sound id of the current or last clip.
    int Id() const { return _id; }
    // Category of the current or last clip.
    int Category() const { return _category; }
    // Game time at which the current clip was assigned.
    float StartTime() const { return _startTime; }
    // The voice this sound plays on; null for an inert handle or once the voice is destroyed.
    Platform::AudioSource* Source() const { return _source.Get(); }

    // Assigns a clip (none allowed) at game time `time`, ready to Play; clears any pending fade.
    void OnInitialize(int category, int id, std::shared_ptr<const Platform::AudioClip> clip, float time);
    // Starts the clip: volume clamped to 0..1, reached over fadeTime seconds when fadeTime > 0.
    void Play(bool loop, float volume, float pitch, float fadeTime);
    // Releases now when fadeOutTime <= 0, else fades out over fadeOutTime seconds of playing time
    // and then releases.
    void Stop(float fadeOutTime);
    // Holds the sound; fades and the recycle countdown wait with it.
    void Pause();
    // Continues a held sound.
    void Unpause();
    // Stops the voice and frees the sound for the next clip.
    void Release();
    // Advances playing time, fades and recycling by deltaTime seconds; the manager calls this
    // every frame while Used.
    void OnUpdate(float deltaTime);

private:
    Platform::Handle<Platform::AudioSource> _source;
    bool _used = false;
    int _category = 0;
    int _id = 0;
    float _startTime = 0;
    double _playTotalTime = 0;
    float _clipLength = 0;
    bool _isPlaying = false;
    bool _loop = false;
    float _targetVolume = 0;
    float _fadeInTimer = 0;
    float _fadeInTimeLength = 0;
    float _fadeOutTimer = 0;
    float _fadeOutTimeLength = 0;
};

}  // namespace Orvik
