/*
 * Compares easing curves with a table of expected values at five points, then checks that inputs
 * outside 0 to 1 are accepted as they are. The table drives one parameterised test, which calls
 * each curve through a function pointer.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "framework/helpers/EasingUtility.h"

using Orvik::EasingUtility;

namespace {

struct CurveCase {
    const char* name;
    float (*curve)(float);
    // Values at x = 0, 0.25, 0.5, 0.75 and 1, rounded to seven places.
    std::array<double, 5> expected;
};

// Lets the test framework print a case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const CurveCase& c) { return out << c.name; }

class EasingValueTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingValueTest, MatchesTheTableAtQuarterSteps) {
    const CurveCase& c = GetParam();
    // Quarter steps are exact in binary floating point, so the inputs add no rounding error of
    // their own.
    const std::array<float, 5> xs{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // Rounding to seven places plus one unit of the seventh place for the order of operations.
        EXPECT_NEAR(c.curve(xs[i]), c.expected[i], 1.5e-7) << c.name << " at x = " << xs[i];
    }
}

// EaseOutQuad at 0.25, for example, is 1 - 0.75 * 0.75 = 0.4375. The Back curves leave the range 0
// to 1 on purpose, so results must not be clamped either. The names become part of the test names
// and so must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    AllCurves, EasingValueTest,
    ::testing::Values(CurveCase{"EaseInQuad", &EasingUtility::EaseInQuad, {0, 0.0625, 0.25, 0.5625, 1}},
                      CurveCase{"EaseOutQuad", &EasingUtility::EaseOutQuad, {0, 0.4375, 0.75, 0.9375, 1}},
                      CurveCase{"EaseInOutQuad", &EasingUtility::EaseInOutQuad, {0, 0.125, 0.5, 0.875, 1}},
                      CurveCase{"EaseInCubic", &EasingUtility::EaseInCubic, {0, 0.015625, 0.125, 0.421875, 1}},
                      CurveCase{"EaseOutCubic", &EasingUtility::EaseOutCubic, {0, 0.578125, 0.875, 0.984375, 1}},
                      CurveCase{"EaseInOutCubic", &EasingUtility::EaseInOutCubic, {0, 0.0625, 0.5, 0.9375, 1}},
                      CurveCase{"EaseInBack", &EasingUtility::EaseInBack, {0, -0.0641366, -0.0876975, 0.1825902, 1}},
                      CurveCase{"EaseOutBack", &EasingUtility::EaseOutBack, {0, 0.8174097, 1.0876975, 1.0641365, 1}},
                      CurveCase{"EaseInOutBack", &EasingUtility::EaseInOutBack, {0, -0.0996818, 0.5, 1.0996819, 1}}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

// The formulas simply continue: 2 * 2 = 4, then 1 - (1 + 1) * (1 + 1) = -3, and -1 cubed is -1.
TEST(EasingUtilityTest, InputsOutsideTheUnitRangeAreNotClamped) {
    EXPECT_FLOAT_EQ(EasingUtility::EaseInQuad(2.0f), 4.0f);
    EXPECT_FLOAT_EQ(EasingUtility::EaseOutQuad(-1.0f), -3.0f);
    EXPECT_FLOAT_EQ(EasingUtility::EaseInCubic(-1.0f), -1.0f);
}

}  // namespace
