#pragma once
// A UI text label: the string, its font size in canvas units, colour and alignment inside the
// element's rectangle. Only data: the renderer lays the glyphs out. Hit tests use the
// rectangle, not the glyphs.
//
// File fields: text, fontSize (a whole number > 0), alignment (UpperLeft ... LowerRight), color,
// raycastTarget.

#include <string>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace Platform {

template <class T>
class ComponentType;

class Text : public Graphic {
public:
    // Where the lines sit in the rectangle: vertical position, then horizontal.
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };
    // The size a label gets when the file gives none (or a bad one).
    static constexpr int DefaultFontSize = 40;

    // Registers the file fields.
    static void Describe(ComponentType<Text>& type);

    // The string shown; lines are separated by '\n'.
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Glyph height in canvas units.
    int FontSize() const { return _fontSize; }
    // Refuses a size below 1 with an error.
    void SetFontSize(int fontSize);
    // Placement of the lines in the rectangle.
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }

    // Reports and replaces a font size from a file below 1.
    void OnCreate() override;

private:
    std::string _text;
    int _fontSize = DefaultFontSize;
    Alignment _alignment = Alignment::UpperLeft;
};

// The names files give the alignment.
template <>
struct EnumNames<Text::Alignment> {
    using Alignment = Text::Alignment;
    static constexpr std::pair<Alignment, std::string_view> entries[] = {
        {Alignment::UpperLeft, "UpperLeft"},       {Alignment::UpperCenter, "UpperCenter"},
        {Alignment::UpperRight, "UpperRight"},     {Alignment::MiddleLeft, "MiddleLeft"},
        {Alignment::MiddleCenter, "MiddleCenter"}, {Alignment::MiddleRight, "MiddleRight"},
        {Alignment::LowerLeft, "LowerLeft"},       {Alignment::LowerCenter, "LowerCenter"},
        {Alignment::LowerRight, "LowerRight"}};
};

}  // namespace Platform
