// Which size the window opens at, and what it remembers for the next start.

#include <gtest/gtest.h>

#include "app/WindowSize.h"
#include "platform/device/Preferences.h"
#include "tests/support/TestSupport.h"

namespace {

using QuiverApp::WindowSize;

TEST(WindowSizeTest, SizeGivenBeatsRememberedBeatsTheDefault) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* remembered;  // the preference's text, or null for none
        WindowSize expected;
    };
    // The rows go from nothing known to both sources present. The last two differ: "wide" is not a
    // size at all, while "20x99999" has the right form but unusable numbers. Both fall back to the
    // whole default; neither number is clamped or kept.
    const Case cases[] = {
        {"fresh install", {}, nullptr, {540, 960}},
        {"as last left", {}, "414x736", {414, 736}},
        {"--size wins", {"--size", "360x640"}, "414x736", {360, 640}},
        {"damaged memory", {}, "wide", {540, 960}},
        {"absurd memory", {}, "20x99999", {540, 960}},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder before any preference is set, since "fresh install" counts
        // on finding no remembered size.
        QuiverTest::TempDataFolder folder;
        if (c.remembered) Platform::Preferences::SetString("windowSize", c.remembered);
        std::string error;
        const auto options = QuiverApp::ParseCommandLine(c.args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(QuiverApp::OpeningWindowSize(*options), c.expected) << c.what;
    }
}

TEST(WindowSizeTest, TheSizeLeftIsKeptUnlessTheRunWasGivenOne) {
    QuiverTest::TempDataFolder folder;
    std::string error;
    const auto plain = QuiverApp::ParseCommandLine({}, error);
    // The size is stored as text, width first, and must read back as the same pair at the next
    // opening.
    QuiverApp::RememberWindowSize(*plain, {600, 900});
    EXPECT_EQ(Platform::Preferences::GetString("windowSize"), "600x900");
    EXPECT_EQ(QuiverApp::OpeningWindowSize(*plain), (WindowSize{600, 900}));

    const auto oneOff = QuiverApp::ParseCommandLine({"--size=1080x1920"}, error);
    // The final size differs from both the --size value and the remembered one, so storing either
    // wrongly would show in the check below.
    QuiverApp::RememberWindowSize(*oneOff, {568, 1010});
    EXPECT_EQ(Platform::Preferences::GetString("windowSize"), "600x900") << "a --size run is a one-off";

    QuiverApp::RememberWindowSize(*plain, {0, 0});  // a window the system shrank to nothing
    EXPECT_EQ(Platform::Preferences::GetString("windowSize"), "600x900");
}

}  // namespace
