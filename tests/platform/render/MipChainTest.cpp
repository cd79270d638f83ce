// The mipmap levels made on the CPU: GL's sizes, and each pixel the linear sample a blit to the
// smaller size would take, rounded to nearest.

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/MipChain.h"

using namespace Platform;

namespace {

// An image whose red channel holds the given values, row by row from the top; the other
// channels copy red, so all four must come out alike.
RgbaImage Gray(int width, int height, const std::vector<int>& values) {
    RgbaImage image;
    image.Resize(width, height);
    for (int i = 0; i < width * height; ++i)
        for (int c = 0; c < 4; ++c)
            image.pixels[static_cast<std::size_t>(i) * 4 + c] = static_cast<std::uint8_t>(values[i]);
    return image;
}

std::vector<int> Reds(const RgbaImage& image) {
    std::vector<int> reds;
    for (int i = 0; i < image.width * image.height; ++i) {
        const std::uint8_t* p = image.pixels.data() + static_cast<std::size_t>(i) * 4;
        EXPECT_TRUE(p[0] == p[1] && p[1] == p[2] && p[2] == p[3]) << "pixel " << i;
        reds.push_back(p[0]);
    }
    return reds;
}

struct HalvingCase {
    const char* what;
    int width, height;
    std::vector<int> values;
    int halfWidth, halfHeight;
    std::vector<int> expected;
};

TEST(MipChainTest, EachLevelIsGlsSizeAndTheLinearSampleAtEachPixelsCentre) {
    const HalvingCase cases[] = {
        // (10 + 20 + 30 + 41) / 4 = 25.25 -> 25; (0 + 0 + 1 + 1) / 4 = 0.5 rounds up to 1.
        {"2 x 2 blocks averaged", 4, 2, {10, 20, 0, 0, 30, 41, 1, 1}, 2, 1, {25, 1}},
        // 255 * 3 / 4 = 191.25 -> 191: a glyph's edge keeps its coverage.
        {"an edge of coverage", 2, 2, {255, 255, 255, 0}, 1, 1, {191}},
        // Odd sides: the centre of 3 falls on the middle pixel.
        {"3 x 3 to its centre", 3, 3, {0, 0, 0, 0, 90, 0, 0, 0, 0}, 1, 1, {90}},
        // 5 -> 2: centres at 0.5 * 5 / 2 - 0.5 = 0.75 and 1.5 * 5 / 2 - 0.5 = 3.25 source pixels:
        // 0 + 0.75 * (100 - 0) = 75 and 100 + 0.25 * (200 - 100) = 125.
        {"5 wide to 2", 5, 1, {0, 100, 100, 100, 200}, 2, 1, {75, 125}},
        // A side of 1 stays 1 while the other halves: 1 x 4 -> 1 x 2, rows averaged in pairs.
        {"a column of 4", 1, 4, {0, 100, 50, 51}, 1, 2, {50, 51}},
        {"the last level", 1, 1, {77}, 1, 1, {77}},
    };
    for (const HalvingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RgbaImage half = HalvedImage(Gray(c.width, c.height, c.values));
        EXPECT_EQ(half.width, c.halfWidth);
        EXPECT_EQ(half.height, c.halfHeight);
        EXPECT_EQ(Reds(half), c.expected);
    }
}

TEST(MipChainTest, AnEmptyImageGivesAnEmptyLevel) {
    const RgbaImage half = HalvedImage(RgbaImage{});
    EXPECT_EQ(half.width, 0);
    EXPECT_TRUE(half.pixels.empty());
}

}  // namespace
