#include <gtest/gtest.h>

#include "app/InputScript.h"

using QuiverApp::InputScript;

namespace {

TEST(InputScriptTest, EventsArriveAtTheStartOfTheirFrameInFileOrder) {
    std::string error;
    auto script = InputScript::Parse(
        "{\"frame\": 3, \"device\": \"finger\", \"action\": \"up\", \"position\": [1, 2]}\n"
        "\n# comment\n"
        "{\"frame\": 1, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2], \"id\": 4}\n",
        "t.jsonl", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->LastFrame(), 3u);
    Platform::Input input;
    script->QueueFrame(1, input);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    script->QueueFrame(2, input);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, Platform::TouchPhase::Stationary);
}

TEST(InputScriptTest, MalformedLinesNameTheLineAndTheProblem) {
    const std::pair<std::string, std::string> cases[] = {
        {"[1]", "t:1: not a JSON object"},
        {"{\"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2]}", "t:1: \"frame\""},
        {"{\"frame\": 0, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2]}", "at least 1"},
        {"{\"frame\": 1, \"device\": \"finger\", \"action\": \"tap\", \"position\": [1, 2]}", "\"action\""},
        {"{\"frame\": 1, \"device\": \"finger\", \"action\": \"down\", \"position\": [1]}", "\"position\""},
        {"{\"frame\": 1, \"device\": \"finger\", \"action\": \"down\", \"position\": [1, 2], \"id\": \"a\"}", "\"id\""},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "t", error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
