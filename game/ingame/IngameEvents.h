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

#include <string_view>

#include "platform/core/EnumNames.h"
#include "platform/core/EventLog.h"

namespace Project::IngameEvents {}  // namespace Project::IngameEvents
