#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string_view>

#include "platform/core/IntegerText.h"

using Platform::ParseInteger;

namespace {

TEST(IntegerTextTest, ReadsSignedDecimalsAndRefusesEverythingElse) {
    struct Case {
        std::string_view text;
        std::optional<int> value;
    };
    const Case cases[] = {
        // Signs.
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},  // leading zeros are still decimal, not octal
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},  // one sign only
        {"--1", std::nullopt},
        {"1-", std::nullopt},
        // The range of int: 2^31 - 1 and -2^31 fit, one beyond either does not.
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        // White space around the number, never inside it.
        {" 12 ", 12},
        {"\t-3\r\n", -3},
        {"1 2", std::nullopt},
        {"- 1", std::nullopt},
        // Empty.
        {"", std::nullopt},
        {" \t ", std::nullopt},
        // Other notations.
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << "text \"" << c.text << '"';
}

TEST(IntegerTextTest, ReadsOnlyTheViewItIsGiven) {
    // A piece of a longer text, as a comma-separated list hands out: the "3" after it is not read.
    constexpr std::string_view list = "12,3";
    EXPECT_EQ(ParseInteger(list.substr(0, 2)), 12);
}

}  // namespace
