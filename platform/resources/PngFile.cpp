#include "platform/resources/PngFile.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

#include "platform/device/AtomicFile.h"
#include "platform/device/FileRead.h"

// The decoder and encoder are compiled into this file alone, with internal linkage, so no other
// library's copy can clash with them.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace Platform {
namespace {

void AppendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Walks the chunks of a PNG and checks that each fits in the bytes there are. The decoder
// reserves a chunk's stated length before reading it, so one damaged length would make it ask
// for gigabytes. False with why set for a chunk that runs past the end; bytes that are not a PNG
// at all are left to the decoder to name.
bool ChunksFit(const std::vector<std::uint8_t>& bytes, std::string& why) {
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < sizeof Signature || !std::equal(Signature, Signature + sizeof Signature, bytes.begin()))
        return true;
    std::size_t at = sizeof Signature;
    // Each chunk: a 4-byte big-endian length, a 4-byte type, the data, a 4-byte checksum.
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                     (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        if (length > bytes.size() - at - 12) {
            why = "has a chunk at byte " + std::to_string(at) + " stating " + std::to_string(length) +
                  " bytes, more than the file holds (cut short or damaged)";
            return false;
        }
        at += 12 + length;
        if (type == "IEND") break;
    }
    return true;
}

}  // namespace

bool PngFile::Write(const std::string& path, const RgbaImage& image, std::string& error) {
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "cannot write '" + path + "': the image has no pixels or the wrong number of them";
        return false;
    }
    std::vector<std::uint8_t> encoded;
    if (!stbi_write_png_to_func(&AppendBytes, &encoded, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4)) {
        error = "cannot encode '" + path + "' as PNG";
        return false;
    }
    // Replaced whole, like a save: a full disk or a killed run never leaves a cut or empty PNG.
    std::string why;
    if (!AtomicFile::Write(path, {reinterpret_cast<const char*>(encoded.data()), encoded.size()}, why)) {
        error = "cannot write '" + path + "': " + why;
        return false;
    }
    return true;
}

std::optional<RgbaImage> PngFile::Read(const std::string& path, std::string& error) {
    std::string read;
    FileReadError why;
    if (!ReadWholeFile(path, FileReadLimits::Asset, read, why)) {
        error = why.fault == FileReadFault::Missing ? "cannot open '" + path + "'"
                                                    : "cannot read '" + path + "': " + why.why;
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes(read.begin(), read.end());
    return Decode(bytes, "'" + path + "'", error);
}

std::optional<RgbaImage> PngFile::Decode(const std::vector<std::uint8_t>& bytes, const std::string& what,
                                         std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = what + " is empty or too large to be an image";
        return std::nullopt;
    }
    std::string why;
    if (!ChunksFit(bytes, why)) {
        error = what + " " + why;
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // The header is checked first: a damaged or hostile file may claim a size whose pixels would
    // not fit in memory.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) &&
        (width > MaxSide || height > MaxSide)) {
        error = what + " is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; images are read up to " + std::to_string(MaxSide) + " x " + std::to_string(MaxSide);
        return std::nullopt;
    }
    stbi_uc* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!decoded) {
        error = what + " is not a readable PNG image (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return image;
}

}  // namespace Platform
