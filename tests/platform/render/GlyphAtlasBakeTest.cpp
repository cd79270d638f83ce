// The glyph atlas baked on a thread of its own is the atlas baked in place, and a bake is only
// ever handed to the font it was started for.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/GlyphAtlasBake.h"

using namespace Platform;

namespace {

const std::string ShippedFont = std::string(QUIVER_TEST_ASSET_DIR) + "/fonts/DejaVuSans.ttf";

void ExpectSameAtlas(const GlyphAtlas& baked, const GlyphAtlas& built) {
    EXPECT_EQ(baked.Image().width, built.Image().width);
    EXPECT_EQ(baked.Image().height, built.Image().height);
    EXPECT_TRUE(baked.Image().pixels == built.Image().pixels) << "the same coverage, byte for byte";
    EXPECT_EQ(baked.Ascent(), built.Ascent());
    for (const char32_t c : {U'A', U'g', U'\u00B7', U'\u00E9'}) {
        EXPECT_EQ(baked.Find(c).uvLowerLeft, built.Find(c).uvLowerLeft);
        EXPECT_EQ(baked.Find(c).advance, built.Find(c).advance);
    }
}

TEST(GlyphAtlasBakeTest, ABakeStartedAheadGivesTheAtlasBuiltInPlace) {
    GlyphAtlas built;
    std::string error;
    ASSERT_TRUE(built.Build(ShippedFont, error)) << error;

    GlyphAtlasBake::Start(ShippedFont);
    GlyphAtlasBake::Start(ShippedFont);  // the one under way is kept
    GlyphAtlas baked;
    ASSERT_TRUE(GlyphAtlasBake::Take(ShippedFont, baked, error)) << error;
    ExpectSameAtlas(baked, built);

    GlyphAtlas again;  // nothing started: baked in place
    ASSERT_TRUE(GlyphAtlasBake::Take(ShippedFont, again, error)) << error;
    ExpectSameAtlas(again, built);
}

TEST(GlyphAtlasBakeTest, ABakeOfAnotherFontIsNotHandedOut) {
    const std::string missing = std::string(QUIVER_TEST_ASSET_DIR) + "/fonts/Missing.ttf";
    GlyphAtlasBake::Start(ShippedFont);
    GlyphAtlas atlas;
    std::string error;
    EXPECT_FALSE(GlyphAtlasBake::Take(missing, atlas, error));
    EXPECT_EQ(error, "the font file '" + missing + "' cannot be opened");

    GlyphAtlasBake::Start(missing);  // replaces the shipped font's bake
    error.clear();
    EXPECT_FALSE(GlyphAtlasBake::Take(missing, atlas, error)) << "the failure comes through the thread";
    EXPECT_EQ(error, "the font file '" + missing + "' cannot be opened");
    GlyphAtlas shipped;
    EXPECT_TRUE(GlyphAtlasBake::Take(ShippedFont, shipped, error)) << error;
}

}  // namespace
