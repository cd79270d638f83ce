#pragma once
// Reading and writing RGBA images as PNG files (screenshots, golden images, UI textures).

#include <optional>
#include <string>

#include "platform/resources/RgbaImage.h"

namespace Platform {

class PngFile {
public:
    // The widest and tallest image read: larger than any texture a phone's GPU takes, and a
    // bound on the memory a damaged file can make the decoder ask for (256 MiB of RGBA).
    static constexpr int MaxSide = 8192;

    // Writes the image, replacing the file whole (see AtomicFile); false with error naming the file
    // and the reason when it cannot be written, and then no file or the old one is left.
    static bool Write(const std::string& path, const RgbaImage& image, std::string& error);
    // Reads a PNG (any channel layout, turned into RGBA); none with error naming the file and
    // the decoder's reason when it is missing or not a readable PNG.
    static std::optional<RgbaImage> Read(const std::string& path, std::string& error);
    // Decodes PNG bytes held in memory; what names the source in errors.
    static std::optional<RgbaImage> Decode(const std::vector<std::uint8_t>& bytes, const std::string& what,
                                           std::string& error);
};

}  // namespace Platform
