/*
 * Matches the requested captures against a frame number. Take saves what the renderer holds at
 * that moment, so it has to be called after the frame is drawn and before the next one replaces
 * it.
 */
#include "app/Screenshots.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/render/Renderer.h"

namespace QuiverApp {

bool Screenshots::Wants(std::uint64_t frame) const {
    return std::any_of(_requests.begin(), _requests.end(),
                       [&](const ScreenshotRequest& r) { return r.frame == frame; });
}

std::uint64_t Screenshots::LastFrame() const {
    std::uint64_t last = 0;
    // Requests need not be in frame order, so the whole list is scanned.
    for (const ScreenshotRequest& request : _requests) last = std::max(last, request.frame);
    return last;
}

bool Screenshots::Take(std::uint64_t frame, const Platform::Renderer& renderer) const {
    bool saved = true;
    for (const ScreenshotRequest& request : _requests) {
        if (request.frame != frame) continue;
        std::string error;
        if (!renderer.SaveScreenshot(request.path, error)) {
            std::fprintf(stderr, "quiver: screenshot of frame %llu not saved: %s\n",
                         static_cast<unsigned long long>(frame), error.c_str());
            // The loop goes on after a failure, so other requests for the same frame are still
            // tried.
            saved = false;
        }
    }
    return saved;
}

}  // namespace QuiverApp
