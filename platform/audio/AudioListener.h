#pragma once
// Marks where the player's ears are: the sound output follows its object's pose every frame.
// The listener opens the sound output in its second frame, once the first frame is out: opening
// it starts the driver's mixing thread, which the first frame should not wait for, and the first
// sound should not wait for it either. A sound played earlier opens it at once.

#include "platform/core/Component.h"

namespace Platform {

class AudioListener : public Component {
protected:
    // Takes the pose at once, so sounds started this frame are heard from the right place.
    void OnCreate() override;
    void OnFrame() override;

private:
    void Follow();

    int _framesSeen = 0;  // counted up to the frame that opens the output
};

}  // namespace Platform
