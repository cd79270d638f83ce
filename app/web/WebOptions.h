#pragma once
// The web page's options: the page address's query ("index.html?seed=7&dt=0.016667&frames=600")
// turned by the shell into the game's command-line arguments, read with the desktop's parser.

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace QuiverApp {

// What the web page runs with: the desktop options, whether --dt was given (the page then runs
// at that fixed frame time instead of the display's pace, so a test sees the same frames as a
// desktop headless run), and --frames N: the page stops after frame N and keeps it on screen.
struct WebOptions {
    Options game;
    bool fixedDeltaTime = false;
    int lastFrame = 0;  // 0: play on
};

// The folder of the page's file system the asset package unpacks into.
inline constexpr const char* WebAssetFolder = "/assets";
// The save folder, kept in the browser's IndexedDB (Platform::WebStorage).
inline constexpr const char* WebDataFolder = "/data";

// Reads the arguments; none with error filled in for a bad one or for an option a page cannot
// honour (--headless, --input, --events, --screenshot: a browser has no files to give them).
std::optional<WebOptions> ParseWebArguments(const std::vector<std::string>& args, std::string& error);

}  // namespace QuiverApp
