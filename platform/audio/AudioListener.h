#pragma once
// Marks where the player's ears are; the audio back end follows its object's pose.

#include "platform/core/Component.h"

namespace Platform {

class AudioListener : public Component {};

}  // namespace Platform
