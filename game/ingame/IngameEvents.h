#pragma once
// The in-game scene's event log entries, one typed function each, so an event's name and its
// fields are written in one place (docs/headless.md lists them for the checks that read logs).
// Each returns at once when no log is open, so a normal run builds no fields.
//
// Adding an event: a function named after the event, its fields as typed parameters, the guard,
// then the record; an enumeration is written by its Platform::EnumNames table, so a state's name
// is the same in the asset files and in the log. Then add its row to docs/headless.md.
//   // "enemyBeaten": an enemy of the group fell.
//   inline void EnemyBeaten(int group, std::string_view enemy) {
//       if (!Platform::EventLog::IsOpen()) return;
//       Platform::EventLog::Record("enemyBeaten", {{"group", group}, {"enemy", enemy}});
//   }
//   // "ingameState": the scene's state machine entered state.
//   inline void IngameState(IngameScene::State state) {
//       if (!Platform::EventLog::IsOpen()) return;
//       Platform::EventLog::Record("ingameState", {{"state", Platform::EnumName(state)}});
//   }

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/EnumNames.h"
#include "platform/core/EventLog.h"
#include "platform/core/Math.h"

namespace Project::IngameEvents {

// A world position or velocity as [x, y, z].
inline nlohmann::json Vector(const Platform::Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// "arrowShot": an enemy of the group released its arrow from position at velocity (world).
inline void ArrowShot(int group, std::string_view enemy, const Platform::Vec3& position,
                      const Platform::Vec3& velocity) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record(
        "arrowShot",
        {{"group", group}, {"enemy", enemy}, {"position", Vector(position)}, {"velocity", Vector(velocity)}});
}

// "enemyBeaten": an enemy of the group was hit by the counter-attack and falls.
inline void EnemyBeaten(int group, std::string_view enemy) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("enemyBeaten", {{"group", group}, {"enemy", enemy}});
}

// "playerCrashed": the player was hit and falls.
inline void PlayerCrashed() {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("playerCrashed");
}

}  // namespace Project::IngameEvents
