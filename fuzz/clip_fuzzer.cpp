// Arbitrary bytes through both sound clip readers, WAV and Ogg Vorbis. Each must decode mono or
// stereo samples at a valid rate, whole frames only, or refuse with an error that says why.

#include <cstdint>
#include <span>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/audio/OggVorbisReader.h"
#include "platform/audio/WavReader.h"

namespace {

void Check(bool read, const Platform::PcmSamples& pcm, const std::string& error) {
    using QuiverFuzz::Fault;
    if (!read) {
        if (error.empty()) Fault("clip_fuzzer", "a refusal without a reason");
        return;
    }
    if (pcm.channels != 1 && pcm.channels != 2) Fault("clip_fuzzer", "a clip of neither one nor two channels");
    if (pcm.sampleRate <= 0) Fault("clip_fuzzer", "a clip without a sample rate");
    if (pcm.samples.size() % static_cast<std::size_t>(pcm.channels) != 0) Fault("clip_fuzzer", "a part frame");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    QuiverFuzz::QuietWithShippedAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (auto* read : {&Platform::WavReader::Read, &Platform::OggVorbisReader::Read}) {
        Platform::PcmSamples pcm;
        std::string error;
        const bool decoded = read(bytes, pcm, error);
        Check(decoded, pcm, error);
    }
    return 0;
}
