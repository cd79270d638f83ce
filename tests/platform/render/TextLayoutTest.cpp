// The glyph atlas baked from the UI font, and text laid out in a rectangle by each alignment.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/TextLayout.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

// Baking takes a moment: one atlas for the whole suite.
const GlyphAtlas& Atlas() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid in every test.
    static const GlyphAtlas atlas = [] {
        GlyphAtlas baked;
        std::string error;
        // ASSERT_TRUE cannot be used in a lambda that returns a value. A failed bake is therefore
        // recorded against whichever test calls first, and the suite carries on with the atlas as
        // Build left it.
        EXPECT_TRUE(baked.Build(GlyphAtlas::DefaultFontFile(), error)) << error;
        return baked;
    }();
    return atlas;
}

// The box around every quad.
UiRect Bounds(const std::vector<GlyphQuad>& quads) {
    // The limits start inverted so that the first quad replaces both. With no quads the result is
    // a meaningless box of negative size, so callers check the count first.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const GlyphQuad& q : quads) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
    }
    // A UiRect holds its lower corner and its size, not two corners.
    return {lo, hi - lo};
}

TEST(GlyphAtlasTest, BakesLatinGlyphsWithCoverage) {
    const GlyphAtlas& atlas = Atlas();
    EXPECT_GT(atlas.Ascent(), 0);
    EXPECT_LT(atlas.Descent(), 0);
    // The descent is negative, so subtracting it adds the part below the baseline to the part
    // above.
    EXPECT_NEAR(atlas.Ascent() - atlas.Descent(), GlyphAtlas::BakeHeight, 0.5f);
    const GlyphAtlas::Glyph& w = atlas.Find(U'W');
    EXPECT_GT(w.advance, atlas.Find(U'i').advance);
    EXPECT_GT(w.boxMax.y, 0) << "capitals stand on the baseline";
    EXPECT_LT(atlas.Find(U'g').boxMin.y, 0) << "descenders hang below it";
    EXPECT_LT(w.uvLowerLeft.y, 1);
    // Glyph boxes have y upwards but image rows run downwards, so the lower left corner has the
    // larger v. The loop below therefore starts at the upper right corner's row.
    EXPECT_GT(w.uvLowerLeft.y, w.uvUpperRight.y) << "atlas rows run top down";
    // The glyph's rectangle in the image holds ink.
    const RgbaImage& image = atlas.Image();
    int inked = 0;
    for (int y = static_cast<int>(w.uvUpperRight.y * image.height);
         y < static_cast<int>(w.uvLowerLeft.y * image.height); ++y)
        for (int x = static_cast<int>(w.uvLowerLeft.x * image.width);
             x < static_cast<int>(w.uvUpperRight.x * image.width); ++x)
            inked += image.At(x, y)[3] > 128 ? 1 : 0;
    // Alpha holds the coverage. A rectangle pointing at an empty part of the atlas would find no
    // pixel more than half covered.
    EXPECT_GT(inked, 100);
    // Accented Latin letters are baked; anything else is drawn as '?'.
    EXPECT_NE(atlas.Find(U'é').uvLowerLeft, atlas.Find(U'?').uvLowerLeft);
    EXPECT_EQ(atlas.Find(U'矢').uvLowerLeft, atlas.Find(U'?').uvLowerLeft);
    EXPECT_EQ(atlas.Find(U'矢').advance, atlas.Find(U'?').advance);
}

TEST(GlyphAtlasTest, AMissingOrDamagedFontIsAnErrorNamingTheFile) {
    QuiverTest::TempDataFolder folder;
    const std::string notAFont = folder.Path() + "/font.ttf";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Build opens the file.
    std::ofstream(notAFont) << "plain text, not a font";
    const std::string missing = folder.Path() + "/missing.ttf";
    for (const std::string& path : {notAFont, missing}) {
        // A new atlas and error string for each path, so the first failure's message cannot
        // satisfy the second check.
        GlyphAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.Build(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// The rectangle is centred on the origin, spanning -200 to 200 across and -100 to 100 up, so
// centred text should have its box near 0, 0.
TEST(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
    const UiRect rect{{-200, -100}, {400, 200}};
    constexpr float Size = 40;
    const float slack = 4;  // glyph boxes sit a little inside the pen's extent
    struct Case {
        Text::Alignment alignment;
        int horizontal;  // -1 left, 0 centre, 1 right
        int vertical;    // 1 upper, 0 middle, -1 lower
    };
    const Case cases[] = {
        {Text::Alignment::UpperLeft, -1, 1},   {Text::Alignment::UpperCenter, 0, 1},
        {Text::Alignment::UpperRight, 1, 1},   {Text::Alignment::MiddleLeft, -1, 0},
        {Text::Alignment::MiddleCenter, 0, 0}, {Text::Alignment::MiddleRight, 1, 0},
        {Text::Alignment::LowerLeft, -1, -1},  {Text::Alignment::LowerCenter, 0, -1},
        {Text::Alignment::LowerRight, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        std::vector<GlyphQuad> quads;
        // H rises above the baseline and g hangs below it, so the two boxes together span most of
        // the line's height.
        TextLayout::Lay(Atlas(), "Hg", Size, c.alignment, rect, quads);
        ASSERT_EQ(quads.size(), 2u);
        const UiRect box = Bounds(quads);
        if (c.horizontal < 0) {
            EXPECT_NEAR(box.min.x, rect.min.x, slack);
        }
        if (c.horizontal == 0) {
            EXPECT_NEAR(box.Center().x, rect.Center().x, slack);
        }
        if (c.horizontal > 0) {
            EXPECT_NEAR(box.Max().x, rect.Max().x, slack);
        }
        // The block is the font size tall, from the highest ascender to the lowest descender.
        if (c.vertical > 0) {
            // The margin is 0.3 * 40 = 12 units, since the letters stop short of the font's full
            // ascent and descent.
            EXPECT_NEAR(box.Max().y, rect.Max().y, Size * 0.3f);
        }
        if (c.vertical == 0) {
            EXPECT_NEAR(box.Center().y, rect.Center().y, Size * 0.3f);
        }
        if (c.vertical < 0) {
            EXPECT_NEAR(box.min.y, rect.min.y, Size * 0.3f);
        }
        // Whatever the alignment, the glyphs must not stick out of the rectangle above or below by
        // more than half a unit.
        EXPECT_LE(box.Max().y, rect.Max().y + 0.5f);
        EXPECT_GE(box.min.y, rect.min.y - 0.5f);
    }
}

TEST(TextLayoutTest, LinesStackDownwardsAndSpacesAddNoQuads) {
    const UiRect rect{{0, 0}, {500, 300}};
    std::vector<GlyphQuad> quads;
    TextLayout::Lay(Atlas(), "A B\nC", 50, Text::Alignment::UpperLeft, rect, quads);
    // Five characters give three quads, in text order: the space only moves the pen, and the
    // newline only starts a line.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_GT(quads[1].min.x, quads[0].max.x) << "B follows A after the space";
    // y runs upwards, so a lower line has smaller values: the top of C is below the bottom of A.
    EXPECT_LT(quads[2].max.y, quads[0].min.y) << "C is on the line below";
    EXPECT_NEAR(quads[2].min.x, quads[0].min.x, 3) << "every line starts at the left edge";
    // Twice the size, twice the width.
    EXPECT_NEAR(TextLayout::LineWidth(Atlas(), "Wide", 80), 2 * TextLayout::LineWidth(Atlas(), "Wide", 40), 1e-3f);

    // Emptied first, so that anything found at the end was put there by the empty or the all-space
    // text.
    quads.clear();
    TextLayout::Lay(Atlas(), "", 50, Text::Alignment::UpperLeft, rect, quads);
    TextLayout::Lay(Atlas(), "   ", 50, Text::Alignment::UpperLeft, rect, quads);
    EXPECT_TRUE(quads.empty());
}

TEST(TextLayoutTest, Utf8DecodesAndMalformedBytesBecomeReplacements) {
    struct Case {
        std::string text;
        std::vector<char32_t> codepoints;
    };
    // A lead byte's payload is followed by six bits from each continuation byte: C3 A9 gives 3 *
    // 64 + 0x29 = 0xE9. In the last case E2 needs a continuation but meets 0x28, so E2 alone is
    // replaced, the bracket is still read as itself, and the stray A1 is replaced in turn.
    const Case cases[] = {
        {"Ab", {U'A', U'b'}},
        {"\xC3\xA9", {U'é'}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x8E\xAF", {0x1F3AF}},
        {"\xFFx", {0xFFFD, U'x'}},                 // not a lead byte
        {"\xC3", {0xFFFD}},                        // cut short at the end
        {"\xE2\x28\xA1", {0xFFFD, U'(', 0xFFFD}},  // a lead byte without its continuation
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        // The loop has no step of its own: NextCodepoint moves i past what it read. It has to
        // advance by at least one byte even on malformed input, or the loop would never end.
        for (std::size_t i = 0; i < c.text.size();) decoded.push_back(TextLayout::NextCodepoint(c.text, i));
        EXPECT_EQ(decoded, c.codepoints) << c.text;
    }
}

}  // namespace
