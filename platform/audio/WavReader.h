#pragma once
// Reads RIFF WAVE files holding PCM sound: 8- or 16-bit samples, mono or stereo.

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/PcmSamples.h"

namespace Platform {

class WavReader {
public:
    // Decodes a whole WAV file. When the bytes are not a WAV file this reader supports: false,
    // with error saying what is wrong and where (phrased to follow the file's name, "has no
    // 'data' chunk"); out is then unspecified.
    static bool Read(std::span<const std::uint8_t> bytes, PcmSamples& out, std::string& error);
};

}  // namespace Platform
