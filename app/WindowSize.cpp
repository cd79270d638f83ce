/*
 * Chooses the size the window opens at and stores the size it was left at as text in the
 * preferences. Reading and storing both go through ParseWindowSize, so one set of limits covers
 * them.
 */
#include "app/WindowSize.h"

#include "platform/core/IntegerText.h"
#include "platform/device/Preferences.h"

namespace QuiverApp {
namespace {

// The preferences key of the remembered size, as "WIDTHxHEIGHT".
constexpr const char* PreferenceKey = "windowSize";

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = Platform::ParseInteger(text.substr(0, x));
    const std::optional<int> height = Platform::ParseInteger(text.substr(x + 1));
    // The test for a value comes first because dereferencing an empty optional is undefined.
    // "50x960" is refused, as 50 is below 64.
    auto fits = [](const std::optional<int>& side) { return side && *side >= MinWindowSide && *side <= MaxWindowSide; };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return WindowSize{*width, *height};
}

std::string WindowSizeText(const WindowSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

WindowSize OpeningWindowSize(const Options& options) {
    if (options.sizeGiven) return {options.width, options.height};
    if (const auto remembered = ParseWindowSize(Platform::Preferences::GetString(PreferenceKey))) return *remembered;
    return {};
}

void RememberWindowSize(const Options& options, const WindowSize& size) {
    // Formatting the size and parsing it back reuses the limits: 0 x 0 is not stored, and the size
    // remembered earlier stays.
    if (options.sizeGiven || !ParseWindowSize(WindowSizeText(size))) return;
    Platform::Preferences::SetString(PreferenceKey, WindowSizeText(size));
}

}  // namespace QuiverApp
