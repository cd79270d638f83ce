#pragma once
// The game's physics layer settings: which layers' colliders touch each other.
//
// Arrows and the player's target plane are trigger boxes for rays alone (the catch ray, the
// enemies' shot rays); nothing in the game listens for their trigger notifications. So they touch
// no layer at all, and a nocked arrow overlapping the bones of the enemy holding it, or the plane
// around the player's own bones, costs no contact work each step. Rays still hit them.

namespace Project {

class PhysicsLayers {
public:
    // Applies the settings to the running world's physics; the in-game scene calls it as it loads.
    static void Apply();
};

}  // namespace Project
