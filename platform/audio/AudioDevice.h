#pragma once
// The one sound output of the process, opened on first use: the system's OpenAL device; with
// no sound card, OpenAL's loopback device (everything works, nothing is heard); without
// OpenAL, the null back end. Sources keep their own play state on the game clock, so game logic
// behaves the same on all three.

#include <cstddef>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace Platform {

class AudioClip;

class AudioDevice {
public:
    // The back end in use, opened on first call.
    static AudioBackend& Backend();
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
