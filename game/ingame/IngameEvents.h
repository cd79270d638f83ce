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

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/ingame/IngameScene.h"
#include "platform/core/EnumNames.h"
#include "platform/core/EventLog.h"
#include "platform/core/Math.h"

namespace Project::IngameEvents {

// "stageLoaded": the stage is in place; templateId is the template number loaded, groups the
// highest enemy group id, enemies the number of enemies.
inline void StageLoaded(int stageId, int templateId, int groups, int enemies) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record(
        "stageLoaded", {{"stageId", stageId}, {"template", templateId}, {"groups", groups}, {"enemies", enemies}});
}

// "ingameState": the scene's state was set.
inline void IngameState(IngameScene::State state) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("ingameState", {{"state", Platform::EnumName(state)}});
}

// "ingamePhase": the playing phase was set; group is the group now attacking.
inline void IngamePhase(IngameScene::PlayingPhase phase, int group) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("ingamePhase", {{"phase", Platform::EnumName(phase)}, {"group", group}});
}

// "timeScale": the local time scale was set.
inline void TimeScale(float value) {
    if (!Platform::EventLog::IsOpen()) return;
    // The shortest decimal that reads back as the float: 0.3, not 0.30000001192092896.
    Platform::EventLog::Record("timeScale", {{"value", std::stod(fmt::format("{}", value))}});
}

// "arrowCaught": an arrow of an enemy of the group was caught with the "left" or "right" hand.
inline void ArrowCaught(std::string_view hand, int group, std::string_view enemy) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("arrowCaught", {{"hand", hand}, {"group", group}, {"enemy", enemy}});
}

// "teachingHint": the hint that teaches the drag showed (shown true), or the player's first touch
// of a ring ended it (false); a window that closes takes it away with the markers, unlogged.
inline void TeachingHint(bool shown) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("teachingHint", {{"shown", shown}});
}

// "counterArrowsReleased": the player's throw sent count arrows at the group.
inline void CounterArrowsReleased(int group, int count) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("counterArrowsReleased", {{"group", group}, {"count", count}});
}

// "countdown": the count-down label changed to value.
inline void Countdown(int value) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("countdown", {{"value", value}});
}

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
