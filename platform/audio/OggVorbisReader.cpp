#include "platform/audio/OggVorbisReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <memory>

// The decoder's implementation lives in this one file of ours and nowhere else.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace Platform {
namespace {

// Vorbis rarely packs more than this many 16-bit samples into one byte of file.
constexpr std::size_t MaxSamplesPerByteHint = 16;

struct DecoderCloser {
    void operator()(stb_vorbis* decoder) const { stb_vorbis_close(decoder); }
};
using Decoder = std::unique_ptr<stb_vorbis, DecoderCloser>;

const char* Describe(int error) {
    switch (error) {
        case VORBIS_outofmem:
            return "out of memory";
        case VORBIS_feature_not_supported:
            return "uses a Vorbis feature the decoder lacks (floor type 0)";
        case VORBIS_too_many_channels:
            return "has more channels than the decoder handles";
        case VORBIS_unexpected_eof:
            return "ends in the middle of the stream (cut short?)";
        case VORBIS_invalid_setup:
            return "has a damaged Vorbis setup header";
        case VORBIS_invalid_stream:
            return "has a damaged Vorbis stream";
        case VORBIS_missing_capture_pattern:
            return "does not start with an Ogg page ('OggS')";
        case VORBIS_invalid_stream_structure_version:
            return "has an Ogg page of an unknown version";
        case VORBIS_continued_packet_flag_invalid:
            return "has a damaged Ogg page (continued-packet flag)";
        case VORBIS_incorrect_stream_serial_number:
            return "mixes pages of several Ogg streams";
        case VORBIS_invalid_first_page:
            return "has a first Ogg page that is not a Vorbis header";
        case VORBIS_bad_packet_type:
            return "has a Vorbis packet of the wrong type";
        case VORBIS_cant_find_last_page:
            return "has no final Ogg page";
        case VORBIS_ogg_skeleton_not_supported:
            return "is an Ogg Skeleton stream, not plain Vorbis";
        default:
            return "is not a valid Ogg Vorbis stream";
    }
}

}  // namespace

bool OggVorbisReader::Read(std::span<const std::uint8_t> bytes, PcmSamples& out, std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = fmt::format("is {} bytes long, too large to decode", bytes.size());
        return false;
    }
    int code = VORBIS__no_error;
    Decoder decoder(stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr));
    if (!decoder) {
        error = fmt::format("{} (Vorbis decoder error {})", Describe(code), code);
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
    if (info.channels != 1 && info.channels != 2) {
        error = fmt::format("has {} channels (only mono and stereo are supported)", info.channels);
        return false;
    }
    if (info.sample_rate == 0 || info.sample_rate > INT_MAX) {
        error = fmt::format("has a sample rate of {} Hz, which is not valid", info.sample_rate);
        return false;
    }
    out.channels = info.channels;
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.samples.clear();
    // The stated length is only a hint for the first allocation, and a damaged file may state
    // anything: decoding decides how much there is.
    const std::size_t stated = static_cast<std::size_t>(stb_vorbis_stream_length_in_samples(decoder.get())) *
                               static_cast<std::size_t>(info.channels);
    out.samples.reserve(std::min(stated, bytes.size() * MaxSamplesPerByteHint));
    constexpr int ChunkFrames = 4096;
    short chunk[ChunkFrames * 2];
    for (;;) {
        const int frames =
            stb_vorbis_get_samples_short_interleaved(decoder.get(), info.channels, chunk, ChunkFrames * info.channels);
        if (frames <= 0) break;
        out.samples.insert(out.samples.end(), chunk, chunk + static_cast<std::ptrdiff_t>(frames) * info.channels);
    }
    const int failure = stb_vorbis_get_error(decoder.get());
    if (failure != VORBIS__no_error && failure != VORBIS_need_more_data) {
        error = fmt::format("{} (Vorbis decoder error {})", Describe(failure), failure);
        return false;
    }
    return true;
}

}  // namespace Platform
