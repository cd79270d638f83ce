#pragma once
// Bakes a glyph atlas on a thread of its own, so the baking (about a tenth of the game's start-up
// work) runs while the main thread opens the window and the GL driver starts; the renderer takes
// the result when it builds its UI pass. Baking needs no GL context, only the font file. Where
// there are no threads (the web build without them) Start does nothing and Take bakes.
//
//   GlyphAtlasBake::Start(GlyphAtlas::DefaultFontFile());  // Renderer::StartPreparing does this
//   auto window = Window::Open(...);                        // meanwhile the glyphs are baked
//   GlyphAtlas atlas;
//   GlyphAtlasBake::Take(GlyphAtlas::DefaultFontFile(), atlas, error);  // waits if still baking

#include <string>

#include "platform/render/GlyphAtlas.h"

namespace Platform {

class GlyphAtlasBake {
public:
    // Starts baking fontFile's atlas in the background. A bake of the same file already under
    // way is kept; one of another file is waited for and dropped. If no thread can be had, it
    // does nothing and Take bakes.
    static void Start(const std::string& fontFile);
    // The atlas of fontFile: the started bake's when it is of this file (waiting for it to end),
    // else baked now. The same result and error as GlyphAtlas::Build; a bake is taken once.
    static bool Take(const std::string& fontFile, GlyphAtlas& atlas, std::string& error);
};

}  // namespace Platform
