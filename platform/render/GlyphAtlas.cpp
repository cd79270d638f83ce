/*
 * Bakes a fixed set of characters from a TrueType file into one image and looks them up by code
 * point. Build reads the file, takes the line metrics, packs each range into a coverage buffer,
 * then converts the packer's records into glyphs and the coverage into alpha. The ranges, glyphs
 * and packer records share one running order, so a range's offset plus the position within it
 * finds a glyph. Find gives real glyphs only after a successful Build.
 */
#include "platform/render/GlyphAtlas.h"

#include <filesystem>
#include <fstream>
#include <iterator>

// Compiled into this file alone, with internal linkage, so no other library's copy can clash.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/device/FileRead.h"
#include "platform/resources/AssetRoot.h"
#include "platform/resources/AssetSearch.h"

namespace Platform {
namespace {

// The font every text is drawn with, shipped with the game's assets.
constexpr const char* FontInAssets = "fonts/DejaVuSans.ttf";

constexpr int AtlasWidth = 1024;
constexpr int AtlasHeight = 1024;
// Room between glyphs so the smaller mipmap levels do not bleed one into the next.
constexpr int Padding = 4;

struct BakedRange {
    char32_t first;
    int count;
};
// The counts are end minus start: 95 characters from 0x20 to 0x7E and 96 from 0xA0 to 0xFF,
// leaving out the control codes between them.
constexpr BakedRange BakedRanges[] = {{0x20, 0x7F - 0x20}, {0xA0, 0x100 - 0xA0}};

}  // namespace

std::string GlyphAtlas::DefaultFontFile() {
    // Passing an error code makes the check return false on a file system error instead of
    // throwing.
    std::error_code ignored;
    const std::string inRoot = AssetRoot::Path() + "/" + FontInAssets;
    if (std::filesystem::is_regular_file(inRoot, ignored)) return inRoot;
    // A level designer's --assets folder without a font borrows the game's own.
    const std::string found = AssetSearch::Find();
    // With no font found the first path is still returned, so the error from Build names it.
    return found.empty() ? inRoot : found + "/" + FontInAssets;
}

bool GlyphAtlas::Build(const std::string& fontFile, std::string& error) {
    _glyphs.clear();
    _ranges.clear();
    std::string bytes;
    FileReadError why;
    if (!ReadWholeFile(fontFile, FileReadLimits::Asset, bytes, why)) {
        error = "the font file '" + fontFile + "' cannot be " +
                (why.fault == FileReadFault::Missing ? std::string("opened") : "read: " + why.why);
        return false;
    }
    const std::vector<unsigned char> font(bytes.begin(), bytes.end());
    stbtt_fontinfo info;
    // An empty file takes the same error path as a bad one, without handing the font library a
    // buffer with nothing in it.
    const int offset = font.empty() ? -1 : stbtt_GetFontOffsetForIndex(font.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, font.data(), offset)) {
        error = "the font file '" + fontFile + "' is not a TrueType font";
        return false;
    }
    // Scales font units so that ascent minus descent is BakeHeight: 1900 and -500 units span 2400,
    // giving about 50.7 and -13.3 pixels.
    const float scale = stbtt_ScaleForPixelHeight(&info, BakeHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * scale;
    _descent = static_cast<float>(descent) * scale;
    _lineGap = static_cast<float>(lineGap) * scale;

    std::vector<unsigned char> coverage(static_cast<std::size_t>(AtlasWidth) * AtlasHeight, 0);
    std::vector<stbtt_packedchar> packed;
    // Sized in full before packing, since each range writes its records straight into its own part
    // of this array.
    for (const BakedRange& range : BakedRanges) packed.resize(packed.size() + static_cast<std::size_t>(range.count));
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, coverage.data(), AtlasWidth, AtlasHeight, 0, Padding, nullptr)) {
        error = "the glyph atlas for '" + fontFile + "' cannot be set up";
        return false;
    }
    bool fitted = true;
    std::size_t next = 0;
    for (const BakedRange& range : BakedRanges) {
        // The call stands before the && so that a later range is still packed after an earlier one
        // has failed.
        fitted = stbtt_PackFontRange(&context, font.data(), 0, BakeHeight, static_cast<int>(range.first), range.count,
                                     packed.data() + next) != 0 &&
                 fitted;
        // The offsets come out as 0 and 95, so 0xE9 is glyph 95 + 73 = 168.
        _ranges.push_back({range.first, range.count, next});
        next += static_cast<std::size_t>(range.count);
    }
    // Ends the packing before the result is checked, so the packer's memory is released on failure
    // too.
    stbtt_PackEnd(&context);
    if (!fitted) {
        error = "the glyphs of '" + fontFile + "' do not fit the glyph atlas";
        // No glyphs exist yet at this point; ranges left behind would make Find index an empty
        // vector.
        _ranges.clear();
        return false;
    }

    _glyphs.reserve(packed.size());
    const Vec2 texel(1.0f / AtlasWidth, 1.0f / AtlasHeight);
    for (const stbtt_packedchar& c : packed) {
        Glyph glyph;
        // The packer measures y downwards from the baseline; ours goes up.
        glyph.boxMin = {c.xoff, -c.yoff2};
        glyph.boxMax = {c.xoff2, -c.yoff};
        // Image rows run downwards, so the lower edge is the larger y1; it pairs with boxMin,
        // whose y came from yoff2.
        glyph.uvLowerLeft = Vec2(c.x0, c.y1) * texel;
        glyph.uvUpperRight = Vec2(c.x1, c.y0) * texel;
        glyph.advance = c.xadvance;
        _glyphs.push_back(glyph);
    }
    // Must follow the loop above, as Find reads the finished glyphs; '?' is the one at index 31.
    _missing = Find(U'?');

    _image.Resize(AtlasWidth, AtlasHeight);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        std::uint8_t* pixel = _image.pixels.data() + i * 4;
        // Even uncovered pixels are white, so filtering at a glyph's edge fades only the alpha and
        // brings in no dark fringe.
        pixel[0] = pixel[1] = pixel[2] = 255;
        pixel[3] = coverage[i];
    }
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(char32_t codepoint) const {
    for (const Range& range : _ranges)
        if (codepoint >= range.first && codepoint < range.first + static_cast<char32_t>(range.count))
            return _glyphs[range.offset + (codepoint - range.first)];
    return _missing;
}

}  // namespace Platform
