#pragma once
// The scene-object layer numbers the game assigns and tests. Ray casts hit every layer; callers
// look at the layer of the hit object afterwards.

namespace Project {

class LayerId {
public:
    // Newly created bows.
    static constexpr int DEFAULT = 0;
    // User-interface objects.
    static constexpr int UI = 5;
    // The player's colliders; an enemy's aim line touching this layer touches the player.
    static constexpr int PLAYER = 8;
    // The player's invisible target plane; enemy shots take their target point from it.
    static constexpr int PLAYER_PLANE = 9;
    // Every arrow; the catch test considers only hits on this layer.
    static constexpr int ARROW = 11;
    // Every enemy's whole hierarchy; catches only take arrows owned by an object on this layer.
    static constexpr int ENEMY = 13;
};

}  // namespace Project
