#pragma once
// A font's glyphs baked once into one texture image: white pixels whose alpha is the glyph's
// coverage, with each glyph's place in the image and its metrics. Latin letters, digits and
// punctuation (ASCII and Latin-1); anything else is drawn as '?'.

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/resources/RgbaImage.h"

namespace Platform {

class GlyphAtlas {
public:
    // Glyphs are baked this many pixels from the highest ascender to the lowest descender;
    // text of other sizes scales them (the texture has mipmaps for smaller text).
    static constexpr float BakeHeight = 64;
    // The font used when nothing else is given: fonts/DejaVuSans.ttf in the asset folder in
    // force, else in the game's own assets (AssetSearch).
    static std::string DefaultFontFile();

    struct Glyph {
        // The glyph's box relative to the pen on the baseline, in baked pixels, y up.
        Vec2 boxMin{0, 0};
        Vec2 boxMax{0, 0};
        // Texture coordinates of the box's lower-left and upper-right corners.
        Vec2 uvLowerLeft{0, 0};
        Vec2 uvUpperRight{0, 0};
        // How far the pen moves on, in baked pixels.
        float advance = 0;
    };

    // Reads a TrueType file and bakes the glyphs; false with error naming the file and the
    // problem (missing, not a font, the glyphs not fitting) and the atlas left unusable.
    bool Build(const std::string& fontFile, std::string& error);

    // The glyph of a code point, or of '?' when the font's baked set lacks it.
    const Glyph& Find(char32_t codepoint) const;
    // Baseline to the top of the highest glyph (above 0), and to the bottom of the lowest (below
    // 0), and the extra gap between lines, all in baked pixels.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineGap() const { return _lineGap; }
    // The baked image, rows from the top down; texture coordinates address it directly.
    const RgbaImage& Image() const { return _image; }

private:
    struct Range {
        char32_t first;
        int count;
        std::size_t offset;  // index of its first glyph in _glyphs
    };

    RgbaImage _image;
    std::vector<Glyph> _glyphs;
    std::vector<Range> _ranges;
    Glyph _missing;
    float _ascent = 0;
    float _descent = 0;
    float _lineGap = 0;
};

}  // namespace Platform
