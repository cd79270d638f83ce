/*
 * Checks the RIFF header, walks the chunks after it, and turns the 'data' chunk into 16-bit
 * samples using the layout from the 'fmt ' chunk. The walk only notes where these two are, so they
 * may come in either order; Decode runs once both have passed their checks. Any failure sets error
 * and returns false before out is touched. The small byte helpers do no bounds checks, so their
 * callers must first make sure the bytes exist.
 */
#include "platform/audio/WavReader.h"

#include <fmt/format.h>

#include <cstring>
#include <optional>

namespace Platform {
namespace {

// The tag 'RIFF', a 4-byte size and the form type 'WAVE'.
constexpr std::size_t RiffHeaderSize = 12;
// A 4-byte tag and a 4-byte size, which does not count this header.
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t MinFormatChunkSize = 16;
constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr std::size_t ExtensibleChunkSize = 40;
// Also keeps the rate within int, which Decode casts it to.
constexpr std::uint32_t MaxSampleRate = 768000;

// WAV numbers are little-endian; building them from bytes works on any host. Bytes 0x44 0xAC give
// 0xAC44, which is 44100.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    // Widened before shifting, because a top byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool TagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

// A chunk tag for messages; bytes that are not printable show as '?'.
std::string Tag(std::span<const std::uint8_t> b, std::size_t at) {
    std::string tag(4, '?');
    for (std::size_t i = 0; i < 4; ++i)
        if (b[at + i] >= 0x20 && b[at + i] < 0x7F) tag[i] = static_cast<char>(b[at + i]);
    return tag;
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// Takes at as the start of the chunk's header, not its body. The caller must already have checked
// that all size bytes of the body lie inside b.
bool ReadFormat(std::span<const std::uint8_t> b, std::size_t at, std::uint32_t size, Format& format,
                std::string& error) {
    if (size < MinFormatChunkSize) {
        error = fmt::format("has a 'fmt ' chunk at byte {} of {} bytes, fewer than the {} it needs", at, size,
                            MinFormatChunkSize);
        return false;
    }
    std::uint16_t tag = U16(b, at + ChunkHeaderSize);
    // The extensible form keeps the real format code in the first two bytes of its subformat
    // field, 24 bytes into the body. A shorter chunk keeps the tag 0xFFFE and is refused below.
    if (tag == FormatExtensible && size >= ExtensibleChunkSize) tag = U16(b, at + ChunkHeaderSize + 24);
    if (tag != FormatPcm) {
        error = fmt::format("stores its samples in format {} (only plain PCM, format 1, is supported)", tag);
        return false;
    }
    format.channels = U16(b, at + ChunkHeaderSize + 2);
    format.sampleRate = U32(b, at + ChunkHeaderSize + 4);
    format.blockAlign = U16(b, at + ChunkHeaderSize + 12);
    format.bitsPerSample = U16(b, at + ChunkHeaderSize + 14);
    if (format.channels != 1 && format.channels != 2) {
        error = fmt::format("has {} channels (only mono and stereo are supported)", format.channels);
        return false;
    }
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        error = fmt::format("has {}-bit samples (only 8- and 16-bit are supported)", format.bitsPerSample);
        return false;
    }
    if (format.sampleRate == 0 || format.sampleRate > MaxSampleRate) {
        error = fmt::format("has a sample rate of {} Hz, which is not valid", format.sampleRate);
        return false;
    }
    // 16-bit stereo gives 2 * 16 / 8 = 4 bytes per frame. After the checks above the result is 1,
    // 2 or 4, so Read can later divide by blockAlign without meeting zero.
    const unsigned expectedAlign = format.channels * format.bitsPerSample / 8u;
    if (format.blockAlign != expectedAlign) {
        error = fmt::format(
            "has a block align of {} bytes, which does not match {} channel(s) of {}-bit samples ({} bytes)",
            format.blockAlign, format.channels, format.bitsPerSample, expectedAlign);
        return false;
    }
    return true;
}

void Decode(std::span<const std::uint8_t> data, const Format& format, PcmSamples& out) {
    out.channels = format.channels;
    out.sampleRate = static_cast<int>(format.sampleRate);
    out.samples.clear();
    if (format.bitsPerSample == 8) {
        // 8-bit WAV samples are unsigned with silence at 128.
        out.samples.resize(data.size());
        // Scaling by 256 fills the 16-bit range: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        for (std::size_t i = 0; i < data.size(); ++i)
            out.samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
    } else {
        // Counts single values, not frames: 8 bytes of stereo are two frames but four samples.
        // Read has already made sure that no odd byte is left over.
        out.samples.resize(data.size() / 2);
        for (std::size_t i = 0; i < out.samples.size(); ++i)
            out.samples[i] = static_cast<std::int16_t>(U16(data, i * 2));
    }
}

}  // namespace

bool WavReader::Read(std::span<const std::uint8_t> bytes, PcmSamples& out, std::string& error) {
    if (bytes.size() < RiffHeaderSize) {
        error = fmt::format("is {} bytes long, too short for a WAV file", bytes.size());
        return false;
    }
    if (!TagIs(bytes, 0, "RIFF")) {
        error = fmt::format("does not start with 'RIFF' (found '{}'), so it is not a WAV file", Tag(bytes, 0));
        return false;
    }
    if (!TagIs(bytes, 8, "WAVE")) {
        error = fmt::format("is a RIFF file of type '{}', not 'WAVE'", Tag(bytes, 8));
        return false;
    }
    // The stored size leaves out the tag and the size field itself, hence the extra 8: a stored 36
    // means a 44-byte file. The sum is 64-bit so that a size near 4 GiB cannot wrap.
    const std::uint64_t riffEnd = static_cast<std::uint64_t>(U32(bytes, 4)) + ChunkHeaderSize;
    if (riffEnd > bytes.size()) {
        error =
            fmt::format("has a RIFF header promising {} bytes but holds only {} (cut short?)", riffEnd, bytes.size());
        return false;
    }
    // Bytes after the RIFF form are not part of it; some tools append tags there.
    const std::size_t end = static_cast<std::size_t>(riffEnd);

    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = RiffHeaderSize;
    while (at + ChunkHeaderSize <= end) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + ChunkHeaderSize;
        // Compared with the room left rather than added to body, so a huge size cannot overflow.
        // The loop condition guarantees that end - body is not negative.
        if (size > end - body) {
            error = fmt::format("has a '{}' chunk at byte {} claiming {} bytes when only {} remain", Tag(bytes, at), at,
                                size, end - body);
            return false;
        }
        // Chunks with other tags are stepped over, though their sizes are checked too.
        if (TagIs(bytes, at, "fmt ")) {
            if (format) {
                error = fmt::format("has a second 'fmt ' chunk at byte {}", at);
                return false;
            }
            Format read;
            if (!ReadFormat(bytes, at, size, read, error)) return false;
            format = read;
        } else if (TagIs(bytes, at, "data")) {
            if (data) {
                error = fmt::format("has a second 'data' chunk at byte {}", at);
                return false;
            }
            // Only a view into bytes; nothing is copied until Decode.
            data = bytes.subspan(body, size);
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    // Catches 1 to 7 leftover bytes. If the last chunk has an odd size and its padding byte is
    // absent, at is end + 1, and the file is accepted.
    if (at < end && at + ChunkHeaderSize > end) {
        error = fmt::format("ends with {} stray bytes at byte {}, too few for a chunk header", end - at, at);
        return false;
    }
    if (!format) {
        error = "has no 'fmt ' chunk describing its samples";
        return false;
    }
    if (!data) {
        error = "has no 'data' chunk holding its samples";
        return false;
    }
    // An empty 'data' chunk passes and gives a clip with no samples.
    if (data->size() % format->blockAlign != 0) {
        error = fmt::format("has a 'data' chunk of {} bytes, not a whole number of {}-byte sample frames", data->size(),
                            format->blockAlign);
        return false;
    }
    Decode(*data, *format, out);
    return true;
}

}  // namespace Platform
