#pragma once
// The window's size: given by --size, else remembered from when the window was last closed, else
// the portrait default. Whichever it is, the window then fits it to the display
// (platform/render/WindowPlacement.h).

#include <optional>
#include <string>
#include <string_view>

#include "app/CommandLine.h"

namespace QuiverApp {

struct WindowSize {
    int width = 540;
    int height = 960;
    bool operator==(const WindowSize&) const = default;
};

// The smallest and largest side accepted: below it nothing is legible, above it no display or
// offscreen buffer is likely to be.
constexpr int MinWindowSide = 64;
constexpr int MaxWindowSide = 8192;

// "540x960" as a size, each side from MinWindowSide to MaxWindowSide; none for anything else.
std::optional<WindowSize> ParseWindowSize(std::string_view text);
// "540x960".
std::string WindowSizeText(const WindowSize& size);

// The size the window opens at: the options' when --size was given, else the one remembered in
// the preferences (a damaged memory is ignored), else 540 x 960.
WindowSize OpeningWindowSize(const Options& options);
// Remembers the size the player left the window at, for the next start; a run given --size is
// a one-off and changes nothing.
void RememberWindowSize(const Options& options, const WindowSize& size);

}  // namespace QuiverApp
