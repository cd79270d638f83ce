/*
 * Checks how FolderChoice picks a path from a flag, an environment variable and a default
 * function, and that it keeps the answer until Set is called again. The tests change the real
 * process environment, so each one sets or clears the variable before use and unsets it at the
 * end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/FolderChoice.h"

using Platform::FolderChoice;

namespace {

constexpr const char* Variable = "QUIVER_FOLDER_CHOICE_TEST";

// At file scope because DefaultFolder is a plain function and cannot capture; the test that reads
// the count resets it first.
int defaultAsked = 0;
std::string DefaultFolder() {
    ++defaultAsked;
    return "/default";
}

TEST(FolderChoiceTest, TheFlagWinsThenTheVariableThenTheDefault) {
    struct Case {
        const char* flag;      // "" when no flag was given
        const char* variable;  // null when the variable is not set
        const char* expected;
    };
    const Case cases[] = {
        {"/flag", "/variable", "/flag"}, {"/flag", nullptr, "/flag"},
        {"", "/variable", "/variable"},  {"", "", "/default"},  // a variable set to nothing chooses nothing
        {"", nullptr, "/default"},
    };
    for (const Case& c : cases) {
        if (c.variable)
            ::setenv(Variable, c.variable, 1);
        else
            ::unsetenv(Variable);
        // A new object for each case, since Path keeps its first answer.
        FolderChoice choice(Variable, &DefaultFolder);
        choice.Set(c.flag);
        EXPECT_EQ(choice.Path(), c.expected)
            << "flag '" << c.flag << "', variable " << (c.variable ? c.variable : "unset");
    }
    ::unsetenv(Variable);
}

TEST(FolderChoiceTest, TheFolderIsWorkedOutOnceUntilTheNextSet) {
    ::unsetenv(Variable);
    defaultAsked = 0;
    FolderChoice choice(Variable, &DefaultFolder);
    bool justChosen = false;
    EXPECT_EQ(choice.Path(&justChosen), "/default");
    EXPECT_TRUE(justChosen);
    ::setenv(Variable, "/variable", 1);
    EXPECT_EQ(choice.Path(&justChosen), "/default") << "a variable set later does not move the folder mid-run";
    EXPECT_FALSE(justChosen);
    EXPECT_EQ(defaultAsked, 1);

    choice.Set("/flag");
    EXPECT_EQ(choice.Path(&justChosen), "/flag");
    EXPECT_TRUE(justChosen);
    choice.Set("");
    // Set dropped the kept path, so the variable set earlier is seen only now.
    EXPECT_EQ(choice.Path(), "/variable") << "an empty flag goes back to the lookup";
    ::unsetenv(Variable);
}

}  // namespace
