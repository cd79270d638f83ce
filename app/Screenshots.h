#pragma once
// The --screenshot requests of a run: which frames to capture and where each goes.

#include <cstdint>
#include <vector>

#include "app/CommandLine.h"

namespace Platform {
class Renderer;
}

namespace QuiverApp {

class Screenshots {
public:
    explicit Screenshots(std::vector<ScreenshotRequest> requests) : _requests(std::move(requests)) {}

    // True when some request wants that frame.
    bool Wants(std::uint64_t frame) const;
    // The last frame asked for, or 0 for none.
    std::uint64_t LastFrame() const;
    // Saves every capture of that frame from what the renderer drew; false (with one line per
    // failure on standard error) when some file could not be written.
    bool Take(std::uint64_t frame, const Platform::Renderer& renderer) const;

private:
    std::vector<ScreenshotRequest> _requests;
};

}  // namespace QuiverApp
