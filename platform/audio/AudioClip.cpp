/*
 * Raises a channel count or sample rate below 1 to 1 before dividing by it for the length, and
 * tells the audio device when a clip goes.
 */
#include "platform/audio/AudioClip.h"

#include <utility>

#include "platform/audio/AudioDevice.h"

namespace Platform {

AudioClip::AudioClip(std::string name, PcmSamples pcm) : _name(std::move(name)), _pcm(std::move(pcm)) {
    if (_pcm.channels < 1) _pcm.channels = 1;
    if (_pcm.sampleRate < 1) _pcm.sampleRate = 1;
    _length = static_cast<float>(static_cast<double>(FrameCount()) / _pcm.sampleRate);
}

AudioClip::~AudioClip() { AudioDevice::ClipDestroyed(*this); }

}  // namespace Platform
