#pragma once
// What the audio sources and the listener ask of the sound output. Positions and axes are in
// the engine's space (y up, z forward, x right); a back end converts them to its own.

#include "platform/core/Math.h"

namespace Platform {

class AudioClip;

class AudioBackend {
public:
    // A back end's handle of one voice; 0 is none.
    using SourceId = unsigned;
    // What the back end itself reports about a voice, for diagnostics and tests.
    enum class VoiceState { Unknown, Stopped, Playing, Paused };

    virtual ~AudioBackend() = default;

    // A short description for the log ("OpenAL device 'X'", "no output").
    virtual const char* Describe() const = 0;
    // True when sound actually reaches a device.
    virtual bool HasOutput() const = 0;

    // A new voice at default settings, or 0 when none can be had.
    virtual SourceId CreateSource() = 0;
    // Stops and frees a voice; 0 is ignored.
    virtual void DestroySource(SourceId source) = 0;
    // The samples the voice plays (null: none); the voice stops.
    virtual void SetClip(SourceId source, const AudioClip* clip) = 0;
    // Whether the voice starts over at the clip's end.
    virtual void SetLoop(SourceId source, bool loop) = 0;
    // Loudness 0 to 1.
    virtual void SetVolume(SourceId source, float volume) = 0;
    // Playback rate, greater than 0.
    virtual void SetPitch(SourceId source, float pitch) = 0;
    // Spatial voices sound from position in the world; others play as-is, beside the listener.
    virtual void SetPlacement(SourceId source, bool spatial, const Vec3& position) = 0;
    // Plays from offset seconds into the clip.
    virtual void Play(SourceId source, float offset) = 0;
    // Holds the voice where it is.
    virtual void Pause(SourceId source) = 0;
    // Stops the voice and rewinds it.
    virtual void Stop(SourceId source) = 0;
    // What the back end reports about the voice.
    virtual VoiceState QueryState(SourceId source) const = 0;

    // Where the player hears from and which way the listener faces.
    virtual void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
    // The clip is going away: drop anything made from it (no voice plays it any more).
    virtual void ForgetClip(const AudioClip& clip) = 0;
};

}  // namespace Platform
