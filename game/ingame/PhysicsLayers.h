#pragma once
// The game's physics layer settings: which layers' colliders touch each other. They are data the
// level designers edit, <assets>/config/physics-layers.json (see PhysicsLayerSettings), not code.
//
// The shipped file makes arrows and the player's target plane touch no layer: they are trigger
// boxes for rays alone (the catch ray, the enemies' shot rays), and nothing in the game listens for
// their trigger notifications. So a nocked arrow overlapping the bones of the enemy holding it, or
// the plane around the player's own bones, costs no contact work each step. Rays still hit them.

#include <string>

#include "game/ingame/PhysicsLayerSettings.h"

namespace Project {

class PhysicsLayers {
public:
    // Reads the settings file from the asset folder in force and puts it in force in the running
    // world's physics; the in-game scene calls it as it loads (once per load, never per frame).
    // A file that cannot be read or is malformed is one error line naming it and what is wrong;
    // then every layer touches every other (the game plays the same, only with more contact work).
    static void Apply();
    // Puts exactly these settings in force in the running world: the layers and pairs they name
    // stop touching and every other pair touches (so nothing from an earlier load lingers). Layer
    // numbers outside 0..SceneObject::LayerCount-1 are passed over.
    static void Apply(const PhysicsLayerSettings& settings);
};

}  // namespace Project
