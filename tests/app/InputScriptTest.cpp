/*
 * Checks how an input script is parsed from text, loaded from disk and fed into the input state
 * frame by frame. Parse takes the text and a name that its messages carry, while Load takes a path
 * and also judges what kind of file it names and how big it is. Both give a result that tests
 * false on failure and explain the failure in the caller's error string. A script that was read is
 * played by calling QueueFrame for a frame number and then BeginFrame on the Input, which turns
 * the queued events into touches.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/InputScript.h"
#include "tests/support/TestSupport.h"

using QuiverApp::InputScript;

namespace {

TEST(InputScriptTest, EventsArriveAtTheStartOfTheirFrameInFileOrder) {
    std::string error;
    // The later frame comes first in the text, with an empty line and a comment between the two
    // events. Both must be skipped, and LastFrame must be the largest frame, 3, not the 1 of the
    // final line.
    auto script = InputScript::Parse(
        "{\"frame\": 3, \"device\": \"finger\", \"action\": \"up\", \"position\": [1, 2]}\n"
        "\n# comment\n"
        "{\"frame\": 1, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2], \"id\": 4}\n",
        "t.jsonl", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->LastFrame(), 3u);
    Platform::Input input;
    // Queuing alone shows nothing yet: the touch is read only after BeginFrame has taken the queue
    // in. Frame 1 holds just the "down" with id 4, hence one touch.
    script->QueueFrame(1, input);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    // No line names frame 2, so nothing is queued and the finger rests where it was. Had the "up"
    // of frame 3 been handed over early, the phase would not be Stationary.
    script->QueueFrame(2, input);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, Platform::TouchPhase::Stationary);
}

TEST(InputScriptTest, MalformedLinesNameTheLineAndTheProblem) {
    // Each pair is a one-line script and a fragment its message must contain. Fragments starting
    // with "t:1:" also pin the name given to Parse and the line number.
    const std::pair<std::string, std::string> cases[] = {
        {"[1]", "t:1: not a JSON object"},
        {"{\"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2]}", "t:1: \"frame\""},
        {"{\"frame\": 0, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2]}", "at least 1"},
        {"{\"frame\": 1, \"device\": \"finger\", \"action\": \"tap\", \"position\": [1, 2]}", "\"action\""},
        {"{\"frame\": 1, \"device\": \"finger\", \"action\": \"down\", \"position\": [1]}", "\"position\""},
        {"{\"frame\": 1, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2], \"id\": \"a\"}", "\"id\""},
        // A field of the wrong type is a bad line like any other, never an exception.
        {"{\"frame\": 1, \"device\": null, \"action\": \"down\", \"position\": [1, 2]}", "t:1: \"device\""},
        {"{\"frame\": 1, \"device\": \"finger\", \"action\": 7, \"position\": [1, 2]}", "t:1: \"action\""},
        {"{\"frame\": 1, \"device\": [\"finger\"], \"action\": \"down\", \"position\": [1, 2]}", "\"device\""},
        {"{\"frame\": 1.5, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2]}", "\"frame\""},
        {"{\"frame\": -3, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2]}", "at least 1"},
        {"{\"frame\": 1, \"device\": \"finger\", \"action\": \"down\", \"position\": [1e300, 2]}", "\"position\""},
        // Numbers past a limit say the limit instead of wrapping: 2^64 - 1 would be frame 0 (or
        // -1), and the finger id 2^32 would become finger 0.
        {"{\"frame\": 18446744073709551615, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2]}",
         "t:1: \"frame\" 18446744073709551615 is past the last frame a script may name, 100000000"},
        {"{\"frame\": 100000001, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2]}", "100000000"},
        {"{\"frame\": 1, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2], \"id\": 4294967296}",
         "t:1: \"id\" 4294967296 is outside the finger ids 0 to 2147483647"},
        {"{\"frame\": 1, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2], \"id\": -1}",
         "0 to 2147483647"},
    };
    for (const auto& [text, message] : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "t", error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

// The accepted side of both limits: frame 100000000 and finger id 2147483647 pass here, while
// frame 100000001 and id 4294967296 are refused above.
TEST(InputScriptTest, TheLastFrameAllowedIsAccepted) {
    std::string error;
    const auto script = InputScript::Parse(
        "{\"frame\": 100000000, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2], \"id\": "
        "2147483647}",
        "t", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->LastFrame(), InputScript::MaxFrame);
}

TEST(InputScriptTest, OnlyARegularFileWithinTheSizeLimitIsRead) {
    QuiverTest::TempDataFolder folder;
    const std::string fifo = folder.Path() + "/fifo.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One byte over the limit, as a sparse file so the test writes nothing.
    const std::string big = folder.Path() + "/big.jsonl";
    // resize_file needs an existing file, so an empty one is made first. Growing it to 16777216 +
    // 1 gives the 16777217 bytes named in the expected message.
    std::ofstream(big).close();
    std::filesystem::resize_file(big, InputScript::MaxFileBytes + 1);
    const std::pair<std::string, std::string> cases[] = {
        {folder.Path(), "is a folder, not a file"},
        {fifo, "is not a regular file"},         // would block forever waiting for a writer
        {"/dev/zero", "is not a regular file"},  // would be read without end
        {big, "is 16777217 bytes; the limit is 16777216 bytes"},
        {folder.Path() + "/missing.jsonl", "cannot be opened: No such file or directory"},
    };
    for (const auto& [path, message] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(path, error)) << path;
        EXPECT_NE(error.find("input script '" + path + "' " + message), std::string::npos) << error;
    }

    const std::string good = folder.Path() + "/good.jsonl";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(good) << "{\"frame\": 2, \"device\": \"mouse\", \"action\": \"down\", \"position\": [1, 2]}\n";
    std::string error;
    const auto script = InputScript::Load(good, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->LastFrame(), 2u);
}

}  // namespace
