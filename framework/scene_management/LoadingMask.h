#pragma once
// A base for loading overlays: show and hide routines that derived overlays animate.

#include "platform/core/Component.h"
#include "platform/core/FrameTask.h"

namespace Orvik {

class LoadingMask : public Platform::Component {
public:
    // Brings the overlay in; the base waits one frame.
    virtual Platform::FrameTask OnShow();
    // Takes the overlay away; the base waits one frame.
    virtual Platform::FrameTask OnHide();
};

}  // namespace Orvik
