/*
 * Lay splits the text at newlines, measures each line to find its starting x, then walks the line
 * again and emits the quads. Measuring and placing decode with the same function and add up the
 * same advances, which keeps centred and right-aligned lines true. Atlas metrics are in bake units
 * and are scaled by fontSize / BakeHeight.
 */
#include "platform/render/TextLayout.h"

namespace Platform {
namespace {

enum class Horizontal { Left, Center, Right };
enum class Vertical { Upper, Middle, Lower };

// The default branch takes the three right-hand alignments, and would also take a value added to
// the enum later.
Horizontal HorizontalOf(Text::Alignment alignment) {
    switch (alignment) {
        case Text::Alignment::UpperLeft:
        case Text::Alignment::MiddleLeft:
        case Text::Alignment::LowerLeft:
            return Horizontal::Left;
        case Text::Alignment::UpperCenter:
        case Text::Alignment::MiddleCenter:
        case Text::Alignment::LowerCenter:
            return Horizontal::Center;
        default:
            return Horizontal::Right;
    }
}

Vertical VerticalOf(Text::Alignment alignment) {
    switch (alignment) {
        case Text::Alignment::UpperLeft:
        case Text::Alignment::UpperCenter:
        case Text::Alignment::UpperRight:
            return Vertical::Upper;
        case Text::Alignment::MiddleLeft:
        case Text::Alignment::MiddleCenter:
        case Text::Alignment::MiddleRight:
            return Vertical::Middle;
        default:
            return Vertical::Lower;
    }
}

// Continuation bytes have the form 10xxxxxx, so the top two bits decide.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// The position must be inside the text. Each path moves it by at least one byte, which is what
// ends the callers' loops. For the bytes E2 82 AC the value grows from 2 to 0x82 to 0x20AC.
char32_t TextLayout::NextCodepoint(std::string_view text, std::size_t& position) {
    constexpr char32_t Replacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[position]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++position;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++position;
        return Replacement;
    }
    // A sequence cut off by the end of the text is caught before the loop could read past it.
    if (position + static_cast<std::size_t>(length) > text.size()) {
        ++position;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + static_cast<std::size_t>(i)]);
        if (!IsContinuation(byte)) {
            // Skips just the lead byte, so the byte that broke the sequence is decoded next: C3 41
            // gives U+FFFD and then 'A'.
            ++position;
            return Replacement;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    position += static_cast<std::size_t>(length);
    return value;
}

float TextLayout::LineWidth(const GlyphAtlas& atlas, std::string_view line, float fontSize) {
    const float scale = fontSize / GlyphAtlas::BakeHeight;
    float width = 0;
    for (std::size_t i = 0; i < line.size();) width += atlas.Find(NextCodepoint(line, i)).advance;
    return width * scale;
}

void TextLayout::Lay(const GlyphAtlas& atlas, std::string_view text, float fontSize, Text::Alignment alignment,
                     const UiRect& rect, std::vector<GlyphQuad>& out) {
    // Written as a negated comparison so that NaN is turned away too.
    if (text.empty() || !(fontSize > 0)) return;
    const float scale = fontSize / GlyphAtlas::BakeHeight;
    const float ascent = atlas.Ascent() * scale;
    const float lineHeight = (atlas.Ascent() - atlas.Descent() + atlas.LineGap()) * scale;
    std::size_t lineCount = 1;
    for (char c : text) lineCount += c == '\n' ? 1 : 0;
    // The last line adds fontSize rather than a full line height: three lines at line height 24
    // and size 20 make 2 * 24 + 20 = 68.
    const float blockHeight = static_cast<float>(lineCount - 1) * lineHeight + fontSize;

    const Vec2 top = rect.min + Vec2(0, rect.size.y);
    float blockTop = top.y;
    switch (VerticalOf(alignment)) {
        case Vertical::Upper:
            blockTop = top.y;
            break;
        case Vertical::Middle:
            // Leaves equal space above and below: a block of 68 in a height of 100 starts 84 above
            // the bottom, with 16 free at each end. A block taller than the rectangle sticks out
            // equally at both ends.
            blockTop = rect.min.y + (rect.size.y + blockHeight) * 0.5f;
            break;
        case Vertical::Lower:
            blockTop = rect.min.y + blockHeight;
            break;
    }
    const Horizontal horizontal = HorizontalOf(alignment);

    float baseline = blockTop - ascent;
    std::size_t lineStart = 0;
    // The <= lets text ending in '\n' have its empty last line, matching lineCount. After the
    // final line, lineStart is size + 1 and the loop ends.
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        const float width = LineWidth(atlas, line, fontSize);
        float pen = rect.min.x;
        if (horizontal == Horizontal::Center)
            pen = rect.min.x + (rect.size.x - width) * 0.5f;
        else if (horizontal == Horizontal::Right)
            pen = rect.min.x + rect.size.x - width;
        for (std::size_t i = 0; i < line.size();) {
            const GlyphAtlas::Glyph& glyph = atlas.Find(NextCodepoint(line, i));
            // A glyph with an empty box adds no quad, yet the pen still moves on by its advance.
            if (glyph.boxMax.x > glyph.boxMin.x && glyph.boxMax.y > glyph.boxMin.y)
                out.push_back({Vec2(pen, baseline) + glyph.boxMin * scale, Vec2(pen, baseline) + glyph.boxMax * scale,
                               glyph.uvLowerLeft, glyph.uvUpperRight});
            pen += glyph.advance * scale;
        }
        baseline -= lineHeight;
        lineStart = lineEnd + 1;
    }
}

}  // namespace Platform
