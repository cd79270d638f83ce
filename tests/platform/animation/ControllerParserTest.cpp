/*
 * Feeds JSON text to the controller parser and checks both the controller it builds and the
 * message it gives when it refuses. The fixture stands between the tests and the parser: it parses
 * the text, then passes the result to the parser with a clip loader that answers from a small
 * in-memory map, so no clip files are needed. The success tests look at state, trigger and bone
 * numbers, which depend on the order of the lists in the JSON. The failure test runs a table of
 * broken controllers and compares part of the error text.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/ControllerParser.h"

using namespace Platform;

namespace {

// Builds a clip with one track for the given bone, holding a single key at time 0 and an empty
// second key list. The loop flag matters to the parser, which refuses a 'next' state after a
// looping clip.
std::shared_ptr<const AnimationClip> Clip(float length, bool loop, const std::string& bone) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->loop = loop;
    clip->tracks.push_back({bone, {{0, Vec3(0)}}, {}});
    return clip;
}

struct ControllerParserTest : ::testing::Test {
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips{
        {"Idle", Clip(1, true, "Arm")}, {"Wave", Clip(1, false, "Arm/Hand")}, {"Jump", Clip(0.5f, false, "Legs")}};
    // An unknown path returns null and leaves the error text alone, while "Broken", also absent
    // from the map, returns null with a reason. The parser words its message differently for the
    // two, so both cases are needed. The lambda reads the map through the fixture, so a test could
    // change the clips before parsing.
    ControllerParser::ClipLoader loader = [this](const std::string& path, std::string& error) {
        if (path == "Broken") error = "the clip file is malformed";
        auto found = clips.find(path);
        return found == clips.end() ? nullptr : found->second;
    };

    bool Parse(const std::string& text, AnimatorController& out, std::string& error) {
        // With exceptions off, a syntax error gives a discarded value instead of throwing. The
        // check below then blames the test's text rather than the parser.
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        EXPECT_FALSE(json.is_discarded()) << "the test's own JSON is broken: " << text;
        return ControllerParser::Read(json, "Arm.json", loader, out, error);
    }
};

TEST_F(ControllerParserTest, ReadsStatesTransitionsAndTheBonesTheyMove) {
    const std::string text = R"({
        "defaultState": "Idle", "fade": 0.2,
        "states": [ { "name": "Wave", "clip": "Wave", "next": "Idle" },
                    { "name": "Idle", "clip": "Idle" },
                    { "name": "Jump", "clip": "Jump", "next": "Idle", "nextFade": 0 } ],
        "transitions": [ { "trigger": "Wave", "from": ["Idle"], "to": "Wave", "fade": 0.05 },
                         { "trigger": "Jump", "to": "Jump" },
                         { "trigger": "Wave", "to": "Jump" } ] })";
    AnimatorController controller;
    std::string error;
    ASSERT_TRUE(Parse(text, controller, error)) << error;
    // States are numbered as listed: Wave is 0, Idle 1 and Jump 2. The default is named here, so
    // it need not be the first.
    EXPECT_EQ(controller.defaultState, 1);
    EXPECT_EQ(controller.states[0].next, 1);
    EXPECT_FLOAT_EQ(controller.states[0].nextFade, 0.2f) << "the controller's fade is the default";
    EXPECT_FLOAT_EQ(controller.states[2].nextFade, 0);
    // Idle names no following state, which is stored as -1.
    EXPECT_EQ(controller.states[1].next, -1);
    // Two transitions use the trigger Wave, yet it is stored once, at the place where it first
    // appears.
    EXPECT_EQ(controller.triggers, (std::vector<std::string>{"Wave", "Jump"}));

    const int wave = controller.FindTrigger("Wave");
    ASSERT_NE(controller.FindTransition(wave, 1), nullptr);
    EXPECT_EQ(controller.FindTransition(wave, 1)->to, 0) << "from Idle the first listed transition wins";
    EXPECT_FLOAT_EQ(controller.FindTransition(wave, 1)->fade, 0.05f);
    // State 0 is Wave, so the first transition, limited to Idle, does not match; the third has no
    // 'from' and leads to Jump, state 2.
    EXPECT_EQ(controller.FindTransition(wave, 0)->to, 2) << "from elsewhere only the any-state one applies";
    EXPECT_EQ(controller.FindTrigger("Nope"), -1);

    ASSERT_EQ(controller.bones.size(), 3u);
    EXPECT_EQ(controller.bones[0].path, "Arm/Hand");
    // Bones are numbered in the order the states bring them in: Wave's Arm/Hand is 0, so Idle's
    // one track, Arm, points to 1.
    EXPECT_EQ(controller.states[1].trackBones, (std::vector<std::size_t>{1}));
}

TEST_F(ControllerParserTest, TheFirstStateIsTheDefault) {
    AnimatorController controller;
    std::string error;
    // B comes before A to show that the list order decides, not the name. The two states also
    // share one clip, which is allowed.
    ASSERT_TRUE(Parse(R"({ "states": [ { "name": "B", "clip": "Idle" }, { "name": "A", "clip": "Idle" } ] })",
                      controller, error))
        << error;
    EXPECT_EQ(controller.defaultState, 0);
    EXPECT_TRUE(controller.transitions.empty());
}

TEST_F(ControllerParserTest, AMalformedControllerSaysWhereAndWhatIsWrong) {
    // Each row pairs a controller with the text its error must contain. List positions in the
    // reported place count from 0, so /states/1/name is the name of the second state.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({ })", "'states' is missing"},
        {R"({ "states": [] })", "/states: needs at least one state"},
        {R"({ "states": [ { "name": "A", "clip": "Idle" } ], "fade": -1 })", "/fade: must not be negative"},
        {R"({ "states": [ { "name": "A", "clip": "Idle", "loop": true } ] })",
         "/states/0: unknown key 'loop' (allowed: name, clip, next, nextFade)"},
        {R"({ "states": [ { "clip": "Idle" } ] })", "/states/0: 'name' is missing"},
        {R"({ "states": [ { "name": "A", "clip": "Idle" }, { "name": "A", "clip": "Wave" } ] })",
         "/states/1/name: a state named 'A' is already listed"},
        {R"({ "states": [ { "name": "A", "clip": "Nowhere" } ] })",
         "/states/0/clip: no clip at resource path 'Nowhere'"},
        {R"({ "states": [ { "name": "A", "clip": "Broken" } ] })",
         "/states/0/clip: clip 'Broken' cannot be used: the clip file is malformed"},
        {R"({ "states": [ { "name": "A", "clip": "Idle", "next": "A" } ] })",
         "/states/0/next: clip 'Idle' loops, so it never ends"},
        {R"({ "states": [ { "name": "A", "clip": "Wave", "next": "B" } ] })",
         "/states/0/next: no state is named 'B' (states: A)"},
        {R"({ "states": [ { "name": "A", "clip": "Wave", "nextFade": 1 } ] })",
         "/states/0/nextFade: 'nextFade' needs a 'next' state"},
        {R"({ "defaultState": "B", "states": [ { "name": "A", "clip": "Idle" } ] })",
         "/defaultState: no state is named 'B'"},
        {R"({ "states": [ { "name": "A", "clip": "Idle" } ], "transitions": [ { "to": "A" } ] })",
         "/transitions/0: 'trigger' is missing"},
        {R"({ "states": [ { "name": "A", "clip": "Idle" } ], "transitions": [ { "trigger": "T", "to": "B" } ] })",
         "/transitions/0/to: no state is named 'B'"},
        {R"({ "states": [ { "name": "A", "clip": "Idle" } ], "transitions": [ { "trigger": "T", "to": "A", "from": [] } ] })",
         "/transitions/0/from: list at least one state"},
        {R"({ "states": [ { "name": "A", "clip": "Idle" } ], "transitions": [ { "trigger": "T", "to": "A", "from": ["C"] } ] })",
         "/transitions/0/from/0: no state is named 'C'"},
        {R"({ "states": [ { "name": "A", "clip": "Idle" } ], "transitions": [ { "trigger": "T", "to": "A", "fade": "slow" } ] })",
         "/transitions/0/fade: expected a number, got a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh objects for each row keep an error left by one case from satisfying the next.
        AnimatorController controller;
        std::string error;
        EXPECT_FALSE(Parse(c.text, controller, error));
        // A substring search lets the full message carry more than the part given in the table.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
