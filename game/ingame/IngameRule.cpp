#include "game/ingame/IngameRule.h"

#include <cstdint>

namespace Project {

int IngameRule::CalcStageMeshId(int stageId) {
    // Widened so that the lowest int, which a damaged save could hold, does not overflow; the
    // remainder truncates like the int one, so every other input gives the same result.
    const std::int64_t folded = (static_cast<std::int64_t>(stageId) - 1) % STAGE_ID_MAX;
    return static_cast<int>(folded) + 1;
}

int IngameRule::NextStageId(int stageId) { return stageId >= STAGE_NUMBER_MAX ? STAGE_NUMBER_MAX : stageId + 1; }

}  // namespace Project
