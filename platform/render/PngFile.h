#pragma once
// Reading and writing RGBA images as PNG files (screenshots, golden images, UI textures).

#include <optional>
#include <string>

#include "platform/render/RgbaImage.h"

namespace Platform {

class PngFile {
public:
    // Writes the image; false with error naming the file when it cannot be written.
    static bool Write(const std::string& path, const RgbaImage& image, std::string& error);
    // Reads a PNG (any channel layout, turned into RGBA); none with error naming the file and
    // the decoder's reason when it is missing or not a readable PNG.
    static std::optional<RgbaImage> Read(const std::string& path, std::string& error);
    // Decodes PNG bytes held in memory; what names the source in errors.
    static std::optional<RgbaImage> Decode(const std::vector<std::uint8_t>& bytes, const std::string& what,
                                           std::string& error);
};

}  // namespace Platform
