#pragma once
// Plays one audio clip at a time from its object. Its play state and position run on the game
// clock, whatever the output device does, so a fixed frame time gives the same results
// everywhere (also with no sound card).

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace Platform {

template <class T>
class ComponentType;

class AudioSource : public Component {
public:
    AudioSource() = default;
    // Frees the source's voice.
    ~AudioSource() override;

    // The fields asset files may set: clip (a resource path), loop, volume, pitch, spatial,
    // playOnCreate.
    static void Describe(ComponentType<AudioSource>& type);

    // The clip played; setting one stops the source.
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // Whether the clip starts over at its end.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    // Loudness, 0 to 1; other values are clamped.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // Playback rate (1 is normal): the clip's position advances pitch seconds per second; at or
    // below 0 the position holds still.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    // Whether the sound comes from the object's place in the world (else it plays beside the
    // listener, as the game's effects and music do).
    bool Spatial() const { return _spatial; }
    void SetSpatial(bool spatial);
    // Whether the clip starts when the object is created.
    bool PlayOnCreate() const { return _playOnCreate; }

    // Plays the clip from its start; without a clip, logs a warning and stays stopped.
    void Play();
    // Holds a playing clip where it is.
    void Pause();
    // Continues a paused clip from where it was held.
    void UnPause();
    // The same as UnPause.
    void Resume() { UnPause(); }
    // Stops and rewinds.
    void Stop();
    // True from Play until Stop, Pause, or (for a clip that does not loop) its end.
    bool IsPlaying() const;
    // True while held by Pause.
    bool IsPaused() const;
    // The position in the clip in seconds (0 when stopped).
    float Time() const;
    // Moves a playing or paused clip to seconds (clamped to the clip); stopped sources ignore it.
    void SetTime(float seconds);

    // The back end's voice, 0 before the first Play (for diagnostics and tests).
    AudioBackend::SourceId Voice() const { return _voice; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnRemoved() override;

private:
    enum class State { Stopped, Playing, Paused };

    // Game time now.
    static double Now();
    // Seconds of clip per second of game time.
    double Rate() const { return _pitch > 0 ? _pitch : 0.0; }
    // The unwrapped position now (grows past the clip's length while looping).
    double RawPosition() const;
    // Makes a clip that does not loop stop once its end has passed.
    void Settle() const;
    // Rebases the position on now, for a change of rate or loop.
    void Rebase();
    // The voice, opened on first need and given every setting.
    AudioBackend::SourceId EnsureVoice();
    void ReleaseVoice();
    void PushPlacement();

    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1;
    float _pitch = 1;
    bool _spatial = false;
    bool _playOnCreate = false;

    // Settled lazily from const readers.
    mutable State _state = State::Stopped;
    // Position at _anchorTime; the position runs from there while playing.
    mutable double _anchorPosition = 0;
    double _anchorTime = 0;
    AudioBackend::SourceId _voice = 0;
    Vec3 _placedAt{0, 0, 0};
};

}  // namespace Platform
