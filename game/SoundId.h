#pragma once
// The sound effects and music tracks the game defines, by their number in the resources. The
// clips are made by tools/make-sounds.sh.

namespace Project {

enum class SoundId : int {
    Tap = 1,          // Common/SE/SE001: a tap on a screen or a button
    Catch = 2,        // Common/SE/SE002: an arrow caught in a hand
    Shot = 3,         // Common/SE/SE003: an enemy's bow releases
    Throw = 4,        // Common/SE/SE004: the player throws the caught arrows back
    EnemyHit = 5,     // Common/SE/SE005: a counter arrow hits an enemy
    PlayerCrash = 6,  // Common/SE/SE006: the player is hit and falls
    Clear = 7,        // Common/SE/SE007: the clear screen shows
    Lose = 8,         // Common/SE/SE008: the lose screen shows
};

// The music loop under a match: Common/BGM/BGM001.
inline constexpr int MATCH_BGM_ID = 1;

}  // namespace Project
