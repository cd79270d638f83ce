#pragma once
// The sound effects the game defines, by their number in the resources.

namespace Project {

enum class SoundId : int {
    Tap = 1,  // Common/SE/SE001
};

}  // namespace Project
