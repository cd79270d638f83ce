#include "platform/render/MipChain.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// Where a linear sample at the centre of destination pixel i of count lands in a source row or
// column of sourceCount pixels: the two source pixels and the weight of the second.
struct Tap {
    int first = 0;
    int second = 0;
    float weight = 0;
};

Tap TapFor(int i, int count, int sourceCount) {
    // Texel centres sit at half-integers: the sample's position among them, clamped to the edge.
    const float at =
        (static_cast<float>(i) + 0.5f) * static_cast<float>(sourceCount) / static_cast<float>(count) - 0.5f;
    const float floor = std::floor(at);
    Tap tap;
    tap.first = std::clamp(static_cast<int>(floor), 0, sourceCount - 1);
    tap.second = std::clamp(static_cast<int>(floor) + 1, 0, sourceCount - 1);
    tap.weight = at - floor;
    return tap;
}

// Each 2 x 2 block averaged, rounded to nearest: the exact case of the sample above.
void HalveEvenSizes(const RgbaImage& image, RgbaImage& half) {
    for (int y = 0; y < half.height; ++y) {
        const std::uint8_t* top = image.At(0, 2 * y);
        const std::uint8_t* bottom = image.At(0, 2 * y + 1);
        std::uint8_t* out = half.At(0, y);
        for (int x = 0; x < half.width; ++x, top += 8, bottom += 8, out += 4)
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>((top[c] + top[c + 4] + bottom[c] + bottom[c + 4] + 2) / 4);
    }
}

void HalveAnySize(const RgbaImage& image, RgbaImage& half) {
    for (int y = 0; y < half.height; ++y) {
        const Tap row = TapFor(y, half.height, image.height);
        for (int x = 0; x < half.width; ++x) {
            const Tap column = TapFor(x, half.width, image.width);
            const std::uint8_t* p00 = image.At(column.first, row.first);
            const std::uint8_t* p10 = image.At(column.second, row.first);
            const std::uint8_t* p01 = image.At(column.first, row.second);
            const std::uint8_t* p11 = image.At(column.second, row.second);
            std::uint8_t* out = half.At(x, y);
            for (int c = 0; c < 4; ++c) {
                const float upper = p00[c] + (p10[c] - p00[c]) * column.weight;
                const float lower = p01[c] + (p11[c] - p01[c]) * column.weight;
                out[c] = static_cast<std::uint8_t>(std::lround(upper + (lower - upper) * row.weight));
            }
        }
    }
}

}  // namespace

RgbaImage HalvedImage(const RgbaImage& image) {
    RgbaImage half;
    if (image.width <= 0 || image.height <= 0) return half;
    half.Resize(std::max(1, image.width / 2), std::max(1, image.height / 2));
    if (image.width % 2 == 0 && image.height % 2 == 0)
        HalveEvenSizes(image, half);
    else
        HalveAnySize(image, half);
    return half;
}

}  // namespace Platform
