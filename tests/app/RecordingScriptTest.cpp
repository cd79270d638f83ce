// The lines a recording adds to an input script: the header, frame times, screen sizes and the
// run's length, read back as the replay needs them, and each malformed one refused in one line.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/InputScript.h"

namespace {

using QuiverApp::InputScript;

// Parses one script that mixes every kind of recording line with a single finger event, then
// checks the values that stand alone before walking the frames. The "#" line at the top must be
// passed over without upsetting the header that follows it.
TEST(RecordingScriptTest, TheHeaderFrameTimesSizesAndLengthAreReadBack) {
    std::string error;
    // The header's raw string needs the delimiter "line" because its build text ends in a
    // parenthesis followed by a quote, which would close a plain raw string too early.
    auto script = InputScript::Parse(
        "# Recorded input\n"
        R"line({"recording": {"build": "quiver 0.1.0 (commit abc)", "seed": 4294967295, "stage": 9}})line"
        "\n"
        R"({"frame": 1, "size": [540, 960]})"
        "\n"
        R"({"frame": 1, "dt": 0.016666668})"
        "\n"
        R"({"frame": 3, "dt": 0.0213})"
        "\n"
        R"({"frame": 3, "device": "finger", "action": "down", "position": [1, 2]})"
        "\n"
        R"({"frame": 5, "size": [417, 743]})"
        "\n"
        R"({"frames": 6})"
        "\n",
        "rec.jsonl", error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->Header());
    EXPECT_EQ(script->Header()->build, "quiver 0.1.0 (commit abc)");
    // The largest value an unsigned 32-bit number holds, so a reader that went through a signed
    // int would fail here.
    EXPECT_EQ(script->Header()->seed, 4294967295u);
    EXPECT_EQ(script->Header()->stage, 9);
    EXPECT_EQ(script->RecordedFrames(), 6u);
    EXPECT_TRUE(script->HasFrameTimes());
    EXPECT_TRUE(script->HasSizes());
    // The size line at frame 5 and the length of 6 leave this at 3, the frame of the finger event.
    EXPECT_EQ(script->LastFrame(), 3u) << "only events count as the script's frames";

    // Frame by frame: 1 and 2 at the first step, 3 on at the second; sizes at 1 and 5 only.
    struct Expected {
        // Indexed by frame - 1, since frames count from 1. A recorded step holds until the next
        // "dt" line: frame 2 has none of its own and keeps 0.016666668 from frame 1.
        float deltaTime;
        int width;  // 0: no change at this frame
    } expected[] = {{0.016666668f, 540}, {0.016666668f, 0}, {0.0213f, 0}, {0.0213f, 0}, {0.0213f, 417}, {0.0213f, 0}};
    for (std::uint64_t frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE(frame);
        // The fallback of 0.5 matches no recorded step, so a frame that missed its recorded time
        // would show up at once.
        const QuiverApp::FrameConditions conditions = script->ConditionsAt(frame, 0.5f);
        EXPECT_EQ(conditions.deltaTime, expected[frame - 1].deltaTime) << "the very float recorded";
        // A size, unlike a step, is not carried on: frame 2 must report none although frame 1 set
        // 540 x 960.
        EXPECT_EQ(conditions.size.has_value(), expected[frame - 1].width != 0);
        if (conditions.size) {
            EXPECT_EQ(conditions.size->width, expected[frame - 1].width);
        }
    }
}

// Two lines share frame 4, a pause and then a resume, so one call to PausesAt must hand over both
// in file order. Swapped, they would leave the replay paused. Asking for all frames from 1 to 10
// also shows that nothing is delivered at frames without such a line.
TEST(RecordingScriptTest, PausesAndResumesComeBackInOrderAtTheirFrames) {
    std::string error;
    auto script = InputScript::Parse(
        "{\"frame\": 4, \"pause\": true}\n{\"frame\": 4, \"pause\": false}\n{\"frame\": 9, \"pause\": true}\n",
        "rec.jsonl", error);
    ASSERT_TRUE(script) << error;
    std::vector<std::pair<std::uint64_t, bool>> delivered;
    for (std::uint64_t frame = 1; frame <= 10; ++frame)
        script->PausesAt(frame, [&](bool paused) { delivered.emplace_back(frame, paused); });
    // The parentheses around the expected vector keep the macro from splitting it at its commas.
    EXPECT_EQ(delivered, (std::vector<std::pair<std::uint64_t, bool>>{{4, true}, {4, false}, {9, true}}));
}

// A script with just a pointer event, as one written by hand may be: header and length come back
// empty, and the step is whatever the caller passes in, here 0.02.
TEST(RecordingScriptTest, AScriptWithoutFrameTimesKeepsTheFallback) {
    std::string error;
    auto script = InputScript::Parse(R"({"frame": 2, "device": "mouse", "action": "down", "position": [1, 2]})",
                                     "tap.jsonl", error);
    ASSERT_TRUE(script) << error;
    EXPECT_FALSE(script->Header());
    EXPECT_FALSE(script->RecordedFrames());
    EXPECT_EQ(script->ConditionsAt(1, 0.02f).deltaTime, 0.02f);
    EXPECT_FALSE(script->ConditionsAt(2, 0.02f).size);
}

// The whole message is compared, not a part of it, so changing a limit or its wording in the
// parser means changing it here too. Several cases sit right beside a limit: seed 4294967296 is
// one above the largest allowed, and stage, frame and "frames" of 0 are one below the smallest.
TEST(RecordingScriptTest, AMalformedRecordingLineIsRefusedWithItsFileLineAndLimit) {
    struct Case {
        const char* line;
        const char* said;
    } cases[] = {
        {R"({"recording": 3})", "rec.jsonl:1: \"recording\" must be an object"},
        {R"({"recording": {"seed": -1}})", "rec.jsonl:1: \"seed\" must be a whole number from 0 to 4294967295"},
        {R"({"recording": {"seed": 4294967296}})", "rec.jsonl:1: \"seed\" must be a whole number from 0 to 4294967295"},
        {R"({"recording": {"stage": 0}})", "rec.jsonl:1: \"stage\" must be a whole number from 1 to 2147483647"},
        {R"({"recording": {"build": 1}})", "rec.jsonl:1: \"build\" must be a text"},
        {R"({"frames": 0})", "rec.jsonl:1: \"frames\" must be a whole number from 1 to 100000000"},
        {R"({"frame": 1, "dt": 0})", "rec.jsonl:1: \"dt\" must be a number of seconds above 0 and at most 1"},
        {R"({"frame": 1, "dt": 2.5})", "rec.jsonl:1: \"dt\" must be a number of seconds above 0 and at most 1"},
        {R"({"frame": 1, "dt": "fast"})", "rec.jsonl:1: \"dt\" must be a number of seconds above 0 and at most 1"},
        {R"({"frame": 1, "size": [0, 10]})",
         "rec.jsonl:1: \"size\" must be [width, height] in whole pixels from 1 to 16384"},
        {R"({"frame": 1, "size": [10.5, 10]})",
         "rec.jsonl:1: \"size\" must be [width, height] in whole pixels from 1 to 16384"},
        {R"({"frame": 0, "dt": 0.1})", "rec.jsonl:1: \"frame\" must be a whole number of at least 1"},
        {R"({"frame": 4, "pause": 1})", "rec.jsonl:1: \"pause\" must be true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.line, "rec.jsonl", error)) << c.line;
        EXPECT_EQ(error, c.said) << c.line;
    }
    std::string error;
    EXPECT_FALSE(InputScript::Parse(R"({"recording": {}})"
                                    "\n"
                                    R"({"recording": {}})",
                                    "rec.jsonl", error));
    EXPECT_EQ(error, "rec.jsonl:2: a second \"recording\" line");
}

}  // namespace
