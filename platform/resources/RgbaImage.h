#pragma once
// Pixels in memory: 8-bit red, green, blue and alpha, rows from the top down.

#include <cstdint>
#include <vector>

namespace Platform {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, the top row first

    // The first byte of the pixel at column x of row y (0 is the top row).
    std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    // Makes it width x height with every byte 0.
    void Resize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
        pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    }
};

}  // namespace Platform
