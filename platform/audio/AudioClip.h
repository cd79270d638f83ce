#pragma once
// A loaded sound: its decoded samples and length. Clips are resources (Resources::Load<AudioClip>)
// shared by every source that plays them.

#include <cstddef>
#include <string>

#include "platform/audio/PcmSamples.h"

namespace Platform {

class AudioClip {
public:
    // A clip named name (its file, for messages) holding pcm; channels and rate must be positive.
    AudioClip(std::string name, PcmSamples pcm);
    // Frees whatever the audio back end made from the clip.
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Where the clip came from (its file), for messages.
    const std::string& Name() const { return _name; }
    // 1 for mono, 2 for stereo.
    int Channels() const { return _pcm.channels; }
    // Sample frames per second.
    int SampleRate() const { return _pcm.sampleRate; }
    // Number of sample frames.
    std::size_t FrameCount() const { return _pcm.samples.size() / static_cast<std::size_t>(_pcm.channels); }
    // Length in seconds at normal pitch.
    float Length() const { return _length; }
    // The interleaved samples.
    const PcmSamples& Pcm() const { return _pcm; }

private:
    std::string _name;
    PcmSamples _pcm;
    float _length = 0;
};

}  // namespace Platform
