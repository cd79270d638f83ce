#include "platform/render/GlyphAtlasBake.h"

#include <future>
#include <system_error>
#include <utility>

namespace Platform {
namespace {

struct Baked {
    GlyphAtlas atlas;
    bool built = false;
    std::string error;
};

// The bake under way; its future's destructor waits for the thread, so none outlives the process.
struct Pending {
    std::string fontFile;
    std::future<Baked> result;
};

Pending& ThePending() {
    static Pending pending;
    return pending;
}

Baked Bake(const std::string& fontFile) {
    Baked baked;
    baked.built = baked.atlas.Build(fontFile, baked.error);
    return baked;
}

}  // namespace

void GlyphAtlasBake::Start(const std::string& fontFile) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)fontFile;
#else
    Pending& pending = ThePending();
    if (pending.result.valid() && pending.fontFile == fontFile) return;
    pending.result = {};  // waits for a bake of another file
    pending.fontFile = fontFile;
    try {
        pending.result = std::async(std::launch::async, Bake, fontFile);
    } catch (const std::system_error&) {
        pending.fontFile.clear();  // no thread: Take bakes on the caller's
    }
#endif
}

bool GlyphAtlasBake::Take(const std::string& fontFile, GlyphAtlas& atlas, std::string& error) {
    Pending& pending = ThePending();
    Baked baked;
    if (pending.result.valid() && pending.fontFile == fontFile) {
        baked = pending.result.get();
        pending.fontFile.clear();
    } else {
        baked = Bake(fontFile);
    }
    atlas = std::move(baked.atlas);
    if (!baked.built) error = baked.error;
    return baked.built;
}

}  // namespace Platform
