#pragma once
// The actors' moments in the headless event log (docs/headless.md); nothing is written when no
// log is open.

#include <string>

#include "platform/core/Math.h"

namespace Project::ActorEvents {

// "arrowShot": an enemy released its arrow; position and velocity are world [x, y, z].
void ArrowShot(int group, const std::string& enemy, const Platform::Vec3& position, const Platform::Vec3& velocity);
// "enemyBeaten": an enemy was hit by the counter-attack.
void EnemyBeaten(int group, const std::string& enemy);
// "playerCrashed": the player was hit.
void PlayerCrashed();

}  // namespace Project::ActorEvents
