#pragma once
// Decoded sound: interleaved signed 16-bit samples, as every clip is held in memory.

#include <cstdint>
#include <vector>

namespace Platform {

struct PcmSamples {
    // 1 (mono) or 2 (stereo, left first).
    int channels = 0;
    // Sample frames per second.
    int sampleRate = 0;
    // channels values per sample frame.
    std::vector<std::int16_t> samples;
};

}  // namespace Platform
