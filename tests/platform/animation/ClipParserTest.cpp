/*
 * Feeds JSON text to ClipParser::Read and checks either the clip it fills in or the message it
 * gives. The tests go through Parse, which turns the text into a JSON value first, so syntax
 * errors are kept apart from the clip errors under test. Between them the tests cover a full clip,
 * the smallest accepted one and a table of rejected ones.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/ClipParser.h"

using namespace Platform;

namespace {

bool Parse(const std::string& text, AnimationClip& out, std::string& error) {
    // With exceptions off, broken JSON comes back as a discarded value and does not throw. The
    // check below then blames the test's text, so a typo there is not taken for an error the
    // parser found.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    EXPECT_FALSE(json.is_discarded()) << "the test's own JSON is broken: " << text;
    return ClipParser::Read(json, "Test.json", out, error);
}

TEST(ClipParserTest, ReadsKeysAsLocalValuesAndSortsEventsByTime) {
    const std::string text = R"({
        "length": 2, "loop": true,
        "tracks": [ { "bone": "Hips/Spine",
                      "rotation": [ { "time": 0, "value": [0, 90, 0] } ],
                      "position": [ { "time": 0, "value": [0, 1, 0] }, { "time": 2, "value": [0, 2, 0] } ] },
                    { "bone": "", "position": [ { "time": 1, "value": [3, 0, 0] } ] } ],
        "events": [ { "time": 1.5, "name": "Late" }, { "time": 0.5, "name": "Early" }, { "time": 1.5, "name": "Later" } ] })";
    AnimationClip clip;
    std::string error;
    // Asserted, because the lines below index into the tracks and keys and would read out of range
    // after a failed parse.
    ASSERT_TRUE(Parse(text, clip, error)) << error;
    EXPECT_EQ(clip.source, "Test.json");
    EXPECT_EQ(clip.length, 2);
    EXPECT_TRUE(clip.loop);
    ASSERT_EQ(clip.tracks.size(), 2u);
    EXPECT_EQ(clip.tracks[0].bone, "Hips/Spine");
    EXPECT_EQ(clip.tracks[0].positions.size(), 2u);
    // 90 degrees about y turn +z onto +x, so x comes out as 1. Read as radians, or with the
    // opposite sign, the value would miss it.
    const Vec3 forward = clip.tracks[0].rotations[0].value * Vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1, 1e-5f) << "rotations are Euler degrees in the engine's convention";
    // The second track has position keys alone, which is allowed: one of the two kinds is enough.
    EXPECT_TRUE(clip.tracks[1].rotations.empty());
    ASSERT_EQ(clip.events.size(), 3u);
    // The file order is 1.5, 0.5, 1.5. The sort must be a stable one, or Late and Later could
    // change places.
    EXPECT_EQ(clip.events[0].name, "Early");
    EXPECT_EQ(clip.events[1].name, "Late") << "equal times keep their file order";
    EXPECT_EQ(clip.events[2].name, "Later");
}

// Length is the one key a clip cannot do without; the rest fall back to no loop and empty lists.
TEST(ClipParserTest, DefaultsToAOneShotClipWithNothingInIt) {
    AnimationClip clip;
    std::string error;
    ASSERT_TRUE(Parse(R"({ "length": 0.5 })", clip, error)) << error;
    EXPECT_FALSE(clip.loop);
    EXPECT_TRUE(clip.tracks.empty());
    EXPECT_TRUE(clip.events.empty());
}

// Each text is meant to break one rule, so that the message can be pinned to it. Places are given
// as paths with indices from zero: /tracks/0/rotation/1/time is the time of the second rotation
// key in the first track. Zero and negative lengths get different messages, and key times may not
// run backwards or go past the length.
TEST(ClipParserTest, AMalformedClipSaysWhereAndWhatIsWrong) {
    const struct {
        const char* text;
        // A fragment that must occur somewhere in the message, not the whole of it, so the wording
        // around it may change without breaking the case.
        const char* error;
    } cases[] = {
        {R"([1, 2])", "expected a clip (an object), got an array of 2"},
        {R"({ "loop": true })", "'length' is missing"},
        {R"({ "length": 0 })", "/length: must be above zero"},
        {R"({ "length": -1 })", "/length: must not be negative"},
        {R"({ "length": "1" })", "/length: expected a number, got a string"},
        {R"({ "length": 1, "lenght": 2 })", "unknown key 'lenght' (allowed: length, loop, tracks, events)"},
        {R"({ "length": 1, "loop": 1 })", "/loop: expected true or false"},
        {R"({ "length": 1, "tracks": {} })", "/tracks: expected an array, got an object"},
        {R"({ "length": 1, "tracks": [ { "rotation": [] } ] })", "/tracks/0: 'bone' is missing"},
        {R"({ "length": 1, "tracks": [ { "bone": "A" } ] })", "/tracks/0: a track needs 'rotation' or 'position' keys"},
        {R"({ "length": 1, "tracks": [ { "bone": "A//B", "position": [] } ] })",
         "/tracks/0/bone: bone path 'A//B' has an empty part"},
        {R"({ "length": 1, "tracks": [ { "bone": "A", "position": [] } ] })",
         "/tracks/0/position: needs at least one key"},
        {R"({ "length": 1, "tracks": [ { "bone": "A", "rotation": [ { "time": 0, "value": [0, 0] } ] } ] })",
         "/tracks/0/rotation/0/value: expected Euler angles [x, y, z] in degrees, got an array of 2"},
        {R"({ "length": 1, "tracks": [ { "bone": "A", "rotation": [ { "time": 0 } ] } ] })",
         "/tracks/0/rotation/0: 'value' is missing"},
        {R"({ "length": 1, "tracks": [ { "bone": "A", "rotation": [ { "time": 0, "value": [0, 0, 0] },
                                                                     { "time": 1.5, "value": [0, 0, 0] } ] } ] })",
         "/tracks/0/rotation/1/time: 1.5 is past the clip's length 1"},
        {R"({ "length": 1, "tracks": [ { "bone": "A", "position": [ { "time": 0.8, "value": [0, 0, 0] },
                                                                     { "time": 0.5, "value": [0, 0, 0] } ] } ] })",
         "/tracks/0/position/1/time: 0.5 comes before the previous time 0.8"},
        {R"({ "length": 1, "tracks": [ { "bone": "A", "position": [ { "time": 0, "value": [0, 0, 0], "ease": 1 } ] } ] })",
         "/tracks/0/position/0: unknown key 'ease' (allowed: time, value)"},
        {R"({ "length": 1, "tracks": [ { "bone": "A", "position": [ { "time": 0, "value": [0, 0, 0] } ] },
                                       { "bone": "A", "rotation": [ { "time": 0, "value": [0, 0, 0] } ] } ] })",
         "/tracks/1/bone: bone 'A' already has a track (/tracks/0)"},
        {R"({ "length": 1, "events": [ { "time": 2, "name": "Late" } ] })",
         "/events/0/time: 2 is past the clip's length 1"},
        {R"({ "length": 1, "events": [ { "time": 0.5, "name": "" } ] })", "/events/0/name: must not be empty"},
        {R"({ "length": 1, "events": [ { "time": 0.5 } ] })", "/events/0: 'name' is missing"},
    };
    for (const auto& c : cases) {
        // Names the failing case by its JSON, as all cases share the checks below.
        SCOPED_TRACE(c.text);
        // The clip and the message are new for each case, so an error left from the one before
        // cannot satisfy the search.
        AnimationClip clip;
        std::string error;
        EXPECT_FALSE(Parse(c.text, clip, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
