/*
 * Checks how a number is put into a resource path, using a table of formats and expected results.
 */
#include <gtest/gtest.h>

#include <climits>

#include "framework/helpers/ResourcePathFormat.h"

namespace {

TEST(ResourcePathFormatTest, NumbersAreZeroPaddedToAtLeastThreeDigits) {
    // Padding counts digits without the sign, so -5 becomes -005, while 1234 stays whole. INT_MIN
    // is listed because its positive counterpart does not fit in an int. Placeholders other than
    // {0:D3} stay in the text unchanged.
    const struct {
        const char* format;
        int number;
        const char* path;
    } cases[] = {
        {"Common/Effects/EF_{0:D3}/EF_{0:D3}", 3, "Common/Effects/EF_003/EF_003"},
        {"Ingame/StageMesh/StageMesh_{0:D3}", 8, "Ingame/StageMesh/StageMesh_008"},
        {"SE{0:D3}", 0, "SE000"},
        {"SE{0:D3}", 42, "SE042"},
        {"SE{0:D3}", 1234, "SE1234"},
        {"SE{0:D3}", -5, "SE-005"},
        {"SE{0:D3}", INT_MIN, "SE-2147483648"},
        {"Common/System/BlackFader", 7, "Common/System/BlackFader"},
        {"{0:D3}{0:D3}", 1, "001001"},
        {"{0:D2}-{0}", 1, "{0:D2}-{0}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Orvik::FormatResourcePath(c.format, c.number), c.path) << c.format << " " << c.number;
}

}  // namespace
