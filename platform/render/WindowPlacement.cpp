#include "platform/render/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace Platform {

DesktopRect PlaceWindow(int width, int height, const DesktopRect& usable, const WindowFrame& frame) {
    const int roomWidth = std::max(1, usable.width - frame.left - frame.right);
    const int roomHeight = std::max(1, usable.height - frame.top - frame.bottom);
    width = std::max(1, width);
    height = std::max(1, height);
    if (width > roomWidth || height > roomHeight) {
        // Whole-number cross products keep the proportion exact: a 540 x 960 window on a
        // 360 x 640 room becomes 360 x 640, not 359 x 640 as a float scale would round it.
        const std::int64_t w = width, h = height;
        if (w * roomHeight > h * roomWidth) {  // the width runs out first
            height = static_cast<int>(std::max<std::int64_t>(1, h * roomWidth / w));
            width = roomWidth;
        } else {
            width = static_cast<int>(std::max<std::int64_t>(1, w * roomHeight / h));
            height = roomHeight;
        }
    }
    return {usable.x + frame.left + (roomWidth - width) / 2, usable.y + frame.top + (roomHeight - height) / 2, width,
            height};
}

}  // namespace Platform
