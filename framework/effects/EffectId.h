#pragma once
// The game's effect ids: the numbers behind "Common/Effects/EF_{0:D3}/EF_{0:D3}".

namespace Project {

struct EffectId {
    // Played where an enemy is beaten and where the player is hit.
    static constexpr int HIT = 3;
    // The burst at a first-person hand when it catches an arrow.
    static constexpr int CATCH = 4;
};

}  // namespace Project
