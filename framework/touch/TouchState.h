#pragma once
// The per-frame state of the first finger.

#include <cstdint>

namespace Orvik {

enum class TouchState : std::int32_t {
    None = 0,  // no finger on the screen
    Down = 1,  // the finger touched the screen in this update
    Hold = 2,  // the finger is on the screen, moving or still
    Up = 3,    // the finger left the screen (or the touch was cancelled) in this update
};

}  // namespace Orvik
