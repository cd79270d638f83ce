#include <gtest/gtest.h>

#include <climits>

#include "game/ingame/IngameRule.h"

using Project::IngameRule;

namespace {

TEST(IngameRuleTest, CalcStageMeshIdFoldsStageNumbersOntoTheTemplates) {
    struct Case {
        int stageId;
        int meshId;
    };
    const Case cases[] = {
        {1, 1},
        {8, 8},
        {9, 1},
        {16, 8},
        {17, 1},
        {100, 4},
        // Truncating remainder: numbers below 1 (never saved by the game) fold towards zero.
        {0, 0},
        {-7, 1},
        {-8, 0},
        // A damaged save could hold any number; the extremes must not overflow.
        {INT_MAX, 7},
        {INT_MIN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IngameRule::CalcStageMeshId(c.stageId), c.meshId) << c.stageId;
}

TEST(IngameRuleTest, TheNextStageIsOneMoreUpToTheHighestNumberWhereItStays) {
    struct Case {
        int stageId;
        int next;
    };
    const Case cases[] = {
        {1, 2},
        {8, 9},
        {INT_MAX - 1, INT_MAX},
        // One more would overflow (and save the lowest int, which no template has).
        {INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(IngameRule::NextStageId(c.stageId), c.next) << c.stageId;
    EXPECT_EQ(IngameRule::STAGE_NUMBER_MAX, INT_MAX);
}

TEST(IngameRuleTest, OnScreenWindowLengthsMatchScaledTimeOverTimeScale) {
    // Tuning one of the three without the others would make the displayed countdown lie.
    EXPECT_NEAR(IngameRule::DODGE_CONTROL_SCALED_TIME / IngameRule::DODGE_CONTROL_TIME_SCALE,
                IngameRule::DODGE_CONTROL_VIEW_TIME, 1e-4f);
    EXPECT_NEAR(IngameRule::CATCH_CONTROL_SCALED_TIME / IngameRule::CATCH_CONTROL_TIME_SCALE,
                IngameRule::CATCH_CONTROL_VIEW_TIME, 1e-4f);
}

}  // namespace
