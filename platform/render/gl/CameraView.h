#pragma once
// One camera's view for a frame, as the passes need it.

#include "platform/core/Math.h"

namespace Platform {

struct CameraView {
    // World to clip space; the camera's position and axes in the world.
    Mat4 viewProjection{1.0f};
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
};

}  // namespace Platform
