#pragma once
// Reads Ogg Vorbis files, mono or stereo, into 16-bit samples.

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/PcmSamples.h"

namespace Platform {

class OggVorbisReader {
public:
    // Decodes a whole Ogg Vorbis file. When the bytes are not a stream this reader supports:
    // false, with error saying what is wrong (phrased to follow the file's name); out is then
    // unspecified.
    static bool Read(std::span<const std::uint8_t> bytes, PcmSamples& out, std::string& error);
};

}  // namespace Platform
