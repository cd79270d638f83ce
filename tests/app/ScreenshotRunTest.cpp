// --screenshot: the flag's parsing, and headless runs that capture frames offscreen or say
// clearly why they cannot; --gl, which draws every frame offscreen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "platform/resources/PngFile.h"
#include "tests/support/TestSupport.h"

namespace {

// What a run left behind: its exit status, or -1 if it did not exit normally, and all it wrote to
// stderr.
struct ShotRun {
    int status = -1;
    std::string errors;
};

// Runs the game through the shell and waits for it to end. The environment text goes in front of
// the program, so its assignments hold for that run alone and leave the test process untouched.
// The pieces are joined unquoted, which is how one arguments string becomes several arguments.
// Stderr goes to the same file in the folder on every call, so a second run in that folder
// replaces the first one's text; the returned copy keeps it.
ShotRun RunGame(const QuiverTest::TempDataFolder& folder, const std::string& environment,
                const std::string& arguments) {
    const std::string errors = folder.Path() + "/stderr.txt";
    const std::string command = environment + " " + QUIVER_EXECUTABLE + " --headless --data-dir " + folder.Path() +
                                " " + arguments + " 2>" + errors;
    ShotRun run;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 3 arrives as
    // 768, and the macros turn it back into 3.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errors);
    run.errors.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

TEST(ScreenshotFlagTest, ParsesFrameAndFileAndRefusesTheRest) {
    std::string error;
    const auto options =
        QuiverApp::ParseCommandLine({"--headless", "--screenshot", "3:a.png", "--screenshot", "10:dir/b:c.png"}, error);
    ASSERT_TRUE(options) << error;
    // Stops the test here if the count is wrong, since the lines below index both entries.
    ASSERT_EQ(options->screenshots.size(), 2u);
    EXPECT_EQ(options->screenshots[0].frame, 3u);
    EXPECT_EQ(options->screenshots[0].path, "a.png");
    EXPECT_EQ(options->screenshots[1].frame, 10u);
    EXPECT_EQ(options->screenshots[1].path, "dir/b:c.png") << "only the first colon separates";

    struct Bad {
        std::vector<std::string> args;
        std::string message;
    };
    // Frame 0 is a well-formed number below the range and gets its own message, while "x" and an
    // empty file name break the FRAME:FILE form. The last case is valid by itself and fails
    // against --frames: 11 lies past the last frame 10.
    const Bad bad[] = {
        {{"--headless", "--screenshot"}, "--screenshot needs a value"},
        {{"--headless", "--screenshot", "shot.png"}, "FRAME:FILE"},
        {{"--headless", "--screenshot", "0:shot.png"}, "at least 1"},
        {{"--headless", "--screenshot", "x:shot.png"}, "FRAME:FILE"},
        {{"--headless", "--screenshot", "5:"}, "FRAME:FILE"},
        {{"--headless", "--frames", "10", "--screenshot", "11:shot.png"}, "after the last frame 10"},
    };
    for (const Bad& b : bad) {
        // Emptied so that a message left by the case before cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(QuiverApp::ParseCommandLine(b.args, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}

TEST(ScreenshotRunTest, HeadlessRunsCaptureTheAskedFramesOffscreen) {
    const char* noGl = std::getenv("QUIVER_NO_GL");
    // Just the value "1" skips the test; with the variable unset or set to anything else it runs
    // and needs working GL.
    if (noGl && std::string(noGl) == "1") GTEST_SKIP() << "QUIVER_NO_GL=1: screenshots need OpenGL ES 3.0";
    QuiverTest::TempDataFolder folder;
    const std::string first = folder.Path() + "/first.png";
    const std::string later = folder.Path() + "/later.png";
    // No --frames: the run lasts until the last capture.
    const ShotRun run = RunGame(folder, "", "--screenshot 2:" + first + " --screenshot 30:" + later);
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const std::string& path : {first, later}) {
        std::string error;
        const auto image = Platform::PngFile::Read(path, error);
        ASSERT_TRUE(image) << error;
        // No --size was given, so both captures must have the default canvas of 540 x 960.
        EXPECT_EQ(image->width, 540);
        EXPECT_EQ(image->height, 960);
    }
}

TEST(ScreenshotRunTest, TheSizeFlagSetsTheOffscreenCanvas) {
    const char* noGl = std::getenv("QUIVER_NO_GL");
    if (noGl && std::string(noGl) == "1") GTEST_SKIP() << "QUIVER_NO_GL=1: screenshots need OpenGL ES 3.0";
    struct Case {
        std::string size;
        int width, height;
    };
    // Two portrait sizes and one wider than tall, so a swapped width and height, or a canvas held
    // to portrait, would be noticed.
    const Case cases[] = {{"360x640", 360, 640}, {"1080x1920", 1080, 1920}, {"800x600", 800, 600}};
    for (const Case& c : cases) {
        // A new folder for each size, so a picture left by an earlier case can never be read in
        // place of a missing one.
        QuiverTest::TempDataFolder folder;
        const std::string shot = folder.Path() + "/shot.png";
        // The capture is asked for at frame 2 of 2: the last frame still counts, whereas one past
        // it is refused when the flags are parsed.
        const ShotRun run = RunGame(folder, "", "--frames 2 --size=" + c.size + " --screenshot 2:" + shot);
        ASSERT_EQ(run.status, 0) << run.errors;
        std::string error;
        const auto image = Platform::PngFile::Read(shot, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, c.width) << c.size;
        EXPECT_EQ(image->height, c.height) << c.size;
    }
}

// Not skipped under QUIVER_NO_GL, because this test wants GL to be absent and brings that about
// itself.
TEST(ScreenshotRunTest, WithoutGlTheRunSaysSoAndExitsWithThree) {
    QuiverTest::TempDataFolder folder;
    // An EGL loader with no driver to load: what a machine without GL looks like.
    const ShotRun run = RunGame(folder, "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent",
                                "--frames 5 --screenshot 3:" + folder.Path() + "/shot.png");
    EXPECT_EQ(run.status, 3) << run.errors;
    EXPECT_NE(run.errors.find("cannot take screenshots"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("OpenGL ES 3.0"), std::string::npos) << run.errors;
}

// Asks for no screenshot, so --gl alone must make the run set up GL. The drawing half needs a
// working driver and is left out under QUIVER_NO_GL=1; the refusal half hides the driver and runs
// everywhere.
TEST(ScreenshotRunTest, TheGlFlagDrawsEveryFrameOffscreenOrSaysWhyItCannot) {
    QuiverTest::TempDataFolder folder;
    const char* noGl = std::getenv("QUIVER_NO_GL");
    if (!noGl || std::string(noGl) != "1") {
        const ShotRun drawn = RunGame(folder, "", "--frames 3 --gl");
        EXPECT_EQ(drawn.status, 0) << drawn.errors;
    }
    const ShotRun refused = RunGame(folder, "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent", "--frames 3 --gl");
    EXPECT_EQ(refused.status, 3) << refused.errors;
    EXPECT_NE(refused.errors.find("cannot draw with GL"), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find("OpenGL ES 3.0"), std::string::npos) << refused.errors;
}

// The folder in the path is never created, so the capture itself works and the write fails. A run
// without GL ends with 3 as well, which is why this test is skipped there and why it also looks
// for the path in the errors.
TEST(ScreenshotRunTest, AnUnwritableFileFailsTheRunWithThree) {
    const char* noGl = std::getenv("QUIVER_NO_GL");
    if (noGl && std::string(noGl) == "1") GTEST_SKIP() << "QUIVER_NO_GL=1: screenshots need OpenGL ES 3.0";
    QuiverTest::TempDataFolder folder;
    const std::string path = folder.Path() + "/missing-folder/shot.png";
    const ShotRun run = RunGame(folder, "", "--frames 3 --screenshot 2:" + path);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.errors.find(path), std::string::npos) << run.errors;
}

}  // namespace
