#pragma once
// The game in a web page: one frame per animation frame of the browser, which cannot block in a
// loop as the desktop's window runner does.

#include "app/web/WebOptions.h"

namespace QuiverApp {

// Sets the game up in the page's canvas and starts its frames; returns at once (the browser then
// calls each frame). Failures are printed to the console and shown on the page; returns false.
bool StartInPage(const WebOptions& options);

}  // namespace QuiverApp
