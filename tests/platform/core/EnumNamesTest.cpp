/*
 * Checks lookup both ways between enum values and names, at compile time through static_assert and
 * at run time through a list of cases. An enum takes part by specialising EnumNames; a value
 * missing from its table gives an empty name, and an unknown name gives nullopt.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/EnumNames.h"

namespace {
// Numbers with gaps, so a name is never found by position.
enum class Phase { Aim = 0, Shoot = 3, Dodge = 7, Unlisted = 9 };
enum class Bare { A };
}  // namespace

// Specialised outside the unnamed namespace, as the language requires, and before the first use of
// Phase with these templates.
template <>
struct Platform::EnumNames<Phase> {
    static constexpr std::pair<Phase, std::string_view> entries[] = {
        {Phase::Aim, "Aim"}, {Phase::Shoot, "Shoot"}, {Phase::Dodge, "Dodge"}};
};

namespace {

using Platform::EnumFromName;
using Platform::EnumName;

static_assert(Platform::NamedEnum<Phase>);
static_assert(!Platform::NamedEnum<Bare>, "an enum without a table has no names");
static_assert(!Platform::NamedEnum<int>);
static_assert(EnumName(Phase::Dodge) == "Dodge", "usable at compile time");

TEST(EnumNamesTest, NamesAndValuesRoundTripAndStrangersAreEmpty) {
    struct Case {
        Phase value;
        std::string_view name;
    };
    const std::vector<Case> cases = {{Phase::Aim, "Aim"}, {Phase::Shoot, "Shoot"}, {Phase::Dodge, "Dodge"}};
    for (const auto& c : cases) {
        EXPECT_EQ(EnumName(c.value), c.name);
        EXPECT_EQ(EnumFromName<Phase>(c.name), c.value) << c.name;
    }
    EXPECT_EQ(EnumName(Phase::Unlisted), "");
    // No enumerator has the value 42, yet the cast is valid because a scoped enum can hold any
    // int.
    EXPECT_EQ(EnumName(static_cast<Phase>(42)), "");
    for (std::string_view stranger : {"", "aim", "Aim ", "Unlisted"})
        EXPECT_EQ(EnumFromName<Phase>(stranger), std::nullopt) << "'" << stranger << "'";
}

}  // namespace
