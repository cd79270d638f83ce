/*
 * Turns moments of play into named event log records with JSON fields.
 */
#include "game/ingame/ActorEvents.h"

#include <nlohmann/json.hpp>

#include "platform/core/EventLog.h"

namespace Project::ActorEvents {

namespace {
nlohmann::json ToJson(const Platform::Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
}  // namespace

void ArrowShot(int group, const std::string& enemy, const Platform::Vec3& position, const Platform::Vec3& velocity) {
    // Checked first so that no JSON is built while the log is closed.
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record(
        "arrowShot",
        {{"group", group}, {"enemy", enemy}, {"position", ToJson(position)}, {"velocity", ToJson(velocity)}});
}

void EnemyBeaten(int group, const std::string& enemy) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("enemyBeaten", {{"group", group}, {"enemy", enemy}});
}

// Builds no JSON, so there is no work to save with an IsOpen check.
void PlayerCrashed() { Platform::EventLog::Record("playerCrashed"); }

}  // namespace Project::ActorEvents
