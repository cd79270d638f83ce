#pragma once
// The game's sound categories; the value indexes the framework sound manager's path formats.

namespace Project {

enum class SoundCategory : int {
    Se = 0,   // sound effects, "Common/SE/SE{0:D3}"
    Bgm = 1,  // background music, "Common/BGM/BGM{0:D3}"
};

}  // namespace Project
