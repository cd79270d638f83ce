#pragma once
// Marks where the player's ears are: the sound output follows its object's pose every frame.

#include "platform/core/Component.h"

namespace Platform {

class AudioListener : public Component {
protected:
    // Takes the pose at once, so sounds started this frame are heard from the right place.
    void OnCreate() override;
    void OnFrame() override;

private:
    void Follow();
};

}  // namespace Platform
