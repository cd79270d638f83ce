#pragma once
// The one sound output of the process, opened on first use: the system's OpenAL device; with
// no sound card, OpenAL's loopback device (everything works, nothing is heard); without
// OpenAL, the null back end. Sources keep their own play state on the game clock, so game logic
// behaves the same on all three. Opening it starts the driver's mixing thread, so nothing opens
// it before the first voice is needed: a run that plays no sound never pays for it.

#include <cstddef>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Math.h"

namespace Platform {

class AudioClip;

class AudioDevice {
public:
    // The back end in use, opened on first call.
    static AudioBackend& Backend();
    // True once a back end is in use (opened by Backend or given to Replace).
    static bool IsOpen();
    // Where the player hears from: kept here and handed to the back end now if it is open, else
    // as soon as it opens, so following the listener never opens the device by itself.
    static void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up);
    // A new voice of the back end (0 when it has none left); close it with CloseVoice.
    static AudioBackend::SourceId OpenVoice();
    // Frees a voice from OpenVoice; 0 is ignored.
    static void CloseVoice(AudioBackend::SourceId voice);
    // Voices open now.
    static std::size_t OpenVoiceCount();
    // Uses this back end from now on (null: the default one, opened on next use). Refused with
    // an error, returning false, while voices are open: they belong to the old one.
    static bool Replace(std::unique_ptr<AudioBackend> backend);
    // A clip is going away: the back end drops what it made from it. Safe at any time, also
    // after the device has closed at exit.
    static void ClipDestroyed(const AudioClip& clip);
};

}  // namespace Platform
