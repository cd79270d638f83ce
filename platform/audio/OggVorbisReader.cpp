#include "platform/audio/OggVorbisReader.h"

#include <fmt/format.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>

namespace Platform {
namespace {

// Vorbis rarely packs more than this many 16-bit samples into one byte of file.
constexpr std::size_t MaxSamplesPerByteHint = 16;
// The longest clip decoded: an hour of 48 kHz stereo. A damaged file that claims, or decodes
// to, more is refused instead of filling memory.
constexpr std::size_t MaxSamples = std::size_t{48000} * 2 * 3600;

// The file's bytes as a stream the decoder reads, seeks and asks the position of.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::size_t ReadFromMemory(void* destination, std::size_t size, std::size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const std::size_t left = stream.bytes.size() - stream.position;
    const std::size_t items = std::min(count, left / size);
    if (items == 0) return 0;
    std::memcpy(destination, stream.bytes.data() + stream.position, items * size);
    stream.position += items * size;
    return items;
}

int SeekInMemory(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(stream.bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(stream.position);
    else if (whence == SEEK_END)
        base = size;
    else if (whence != SEEK_SET)
        return -1;
    // Compared before adding, so a huge offset cannot overflow.
    if (offset < -base || offset > size - base) return -1;
    stream.position = static_cast<std::size_t>(base + offset);
    return 0;
}

long TellInMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->position); }

// The decoder opened on a stream, closed when it goes.
class VorbisFile {
public:
    VorbisFile() = default;
    ~VorbisFile() {
        if (_open) ov_clear(&_file);
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    int Open(MemoryStream& stream) {
        const ov_callbacks callbacks{ReadFromMemory, SeekInMemory, nullptr, TellInMemory};
        const int code = ov_open_callbacks(&stream, &_file, nullptr, 0, callbacks);
        // On failure the decoder has already released what it took.
        _open = code == 0;
        return code;
    }
    OggVorbis_File* Get() { return &_file; }

private:
    OggVorbis_File _file{};
    bool _open = false;
};

const char* Describe(long code) {
    switch (code) {
        case OV_EREAD:
            return "cannot be read";
        case OV_EFAULT:
            return "made the decoder fail internally";
        case OV_EIMPL:
            return "uses a Vorbis feature the decoder lacks";
        case OV_ENOTVORBIS:
            return "is not an Ogg Vorbis stream";
        case OV_EBADHEADER:
            return "has a damaged Vorbis header";
        case OV_EVERSION:
            return "has a Vorbis version the decoder does not know";
        case OV_ENOTAUDIO:
            return "holds a packet that is not audio";
        case OV_EBADPACKET:
            return "has a damaged Vorbis packet";
        case OV_EBADLINK:
            return "has a damaged link between its Ogg streams";
        case OV_HOLE:
            return "has a damaged or missing Ogg page";
        default:
            return "is not a valid Ogg Vorbis stream";
    }
}

std::string DecoderError(long code) { return fmt::format("{} (Vorbis decoder error {})", Describe(code), code); }

}  // namespace

bool OggVorbisReader::Read(std::span<const std::uint8_t> bytes, PcmSamples& out, std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(LONG_MAX)) {
        error = fmt::format("is {} bytes long, too large to decode", bytes.size());
        return false;
    }
    MemoryStream stream{bytes};
    VorbisFile file;
    if (const int code = file.Open(stream); code != 0) {
        error = DecoderError(code);
        return false;
    }
    const vorbis_info* info = ov_info(file.Get(), -1);
    if (!info) {
        error = DecoderError(OV_EBADHEADER);
        return false;
    }
    const int channels = info->channels;
    const long rate = info->rate;
    if (channels != 1 && channels != 2) {
        error = fmt::format("has {} channels (only mono and stereo are supported)", channels);
        return false;
    }
    if (rate <= 0 || rate > INT_MAX) {
        error = fmt::format("has a sample rate of {} Hz, which is not valid", rate);
        return false;
    }
    out.channels = channels;
    out.sampleRate = static_cast<int>(rate);
    out.samples.clear();
    // The stated length is only a hint for the first allocation, and a damaged file may state
    // anything: decoding decides how much there is.
    const ogg_int64_t stated = ov_pcm_total(file.Get(), -1);
    if (stated > 0)
        out.samples.reserve(std::min({static_cast<std::size_t>(stated) * static_cast<std::size_t>(channels),
                                      bytes.size() * MaxSamplesPerByteHint, MaxSamples}));

    constexpr bool BigEndian = std::endian::native == std::endian::big;
    std::int16_t chunk[4096];
    for (;;) {
        int link = 0;
        const long read = ov_read(file.Get(), reinterpret_cast<char*>(chunk), sizeof chunk, BigEndian, 2, 1, &link);
        if (read == 0) break;
        if (read < 0) {
            error = DecoderError(read);
            return false;
        }
        // A chained file may change its layout from one link to the next; the clip has one.
        const vorbis_info* current = ov_info(file.Get(), link);
        if (!current || current->channels != channels || current->rate != rate) {
            error = "changes its channel count or sample rate part-way (a chained stream)";
            return false;
        }
        const auto samples = static_cast<std::size_t>(read) / sizeof(std::int16_t);
        if (out.samples.size() + samples > MaxSamples) {
            error = fmt::format("decodes to more than {} samples (an hour of 48 kHz stereo), the longest clip played",
                                MaxSamples);
            return false;
        }
        out.samples.insert(out.samples.end(), chunk, chunk + samples);
    }
    return true;
}

}  // namespace Platform
