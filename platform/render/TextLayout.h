#pragma once
// Lays a UI text's lines out as glyph quads inside its rectangle, in the element's own units
// (y up), by the alignment: lines stacked from the top, each placed left, centred or right, the
// block at the top, middle or bottom. Lines are separated by '\n'; text is UTF-8 (a malformed
// byte shows as '?'). Nothing wraps or clips: a line longer than the rectangle runs out of it.

#include <string_view>
#include <vector>

#include "platform/render/GlyphAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace Platform {

struct GlyphQuad {
    Vec2 min{0, 0};  // lower-left corner
    Vec2 max{0, 0};  // upper-right corner
    Vec2 uvLowerLeft{0, 0};
    Vec2 uvUpperRight{0, 0};
};

class TextLayout {
public:
    // Appends the quads of text at fontSize (the height from the highest ascender to the lowest
    // descender) placed in rect; space characters add no quad.
    static void Lay(const GlyphAtlas& atlas, std::string_view text, float fontSize, Text::Alignment alignment,
                    const UiRect& rect, std::vector<GlyphQuad>& out);
    // The width of one line (no '\n') at fontSize.
    static float LineWidth(const GlyphAtlas& atlas, std::string_view line, float fontSize);
    // The next code point of UTF-8 text at position, moving position past it; U+FFFD for a
    // malformed sequence (one byte is skipped).
    static char32_t NextCodepoint(std::string_view text, std::size_t& position);
};

}  // namespace Platform
