// The input recorder writes what the game received as an input script that replays it exactly.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "platform/core/World.h"
#include "tests/support/TestSupport.h"

using Platform::PointerEvent;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(InputRecorderTest, EveryQueuedEventBecomesAScriptLineForTheFrameItArrivesAt) {
    QuiverTest::TempDataFolder folder;
    const std::string path = folder.Path() + "/recorded.jsonl";
    // Positions the bot produces: fractions that a short decimal would round.
    const PointerEvent sent[] = {
        {PointerEvent::Device::Finger, PointerEvent::Action::Down, 0, {270.123456f, 480.987654f}},
        {PointerEvent::Device::Finger, PointerEvent::Action::Move, 0, {1.0f / 3, 2.0f / 7}},
        {PointerEvent::Device::Mouse, PointerEvent::Action::Up, 0, {12, 34}},
        {PointerEvent::Device::Finger, PointerEvent::Action::Cancel, 3, {5, 6}},
    };
    {
        Platform::World world;
        QuiverApp::InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Start(world, path, error)) << error;
        world.GetInput().Queue(sent[0]);  // before the first frame: arrives at frame 1
        world.Frame(1.0f / 60);
        world.Frame(1.0f / 60);
        world.GetInput().Queue(sent[1]);  // after two frames: frame 3
        world.GetInput().Queue(sent[2]);
        world.Frame(1.0f / 60);
        world.GetInput().Queue(sent[3]);  // frame 4
    }
    std::string error;
    auto script = QuiverApp::InputScript::Parse(ReadAll(path), path, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->LastFrame(), 4u);

    // Replayed into a recorder of its own, the script gives the very same lines.
    const std::string replayPath = folder.Path() + "/replayed.jsonl";
    {
        Platform::World world;
        QuiverApp::InputRecorder recorder;
        ASSERT_TRUE(recorder.Start(world, replayPath, error)) << error;
        // Three frames ran, as the recording's last line says; the last event arrived after them.
        ASSERT_EQ(script->RecordedFrames(), 3u);
        for (std::uint64_t frame = 1; frame <= 4; ++frame) {
            script->QueueFrame(frame, world.GetInput());
            if (frame <= *script->RecordedFrames()) world.Frame(1.0f / 60);
        }
    }
    EXPECT_EQ(ReadAll(replayPath), ReadAll(path));
    EXPECT_NE(ReadAll(path).find("\"frame\":3"), std::string::npos) << ReadAll(path);
    EXPECT_NE(ReadAll(path).find("\"id\":3"), std::string::npos) << "a second finger keeps its id";
}

TEST(InputRecorderTest, AFileThatCannotBeWrittenIsRefusedWithItsName) {
    Platform::World world;
    QuiverApp::InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Start(world, "/nonexistent-folder/rec.jsonl", error));
    EXPECT_NE(error.find("/nonexistent-folder/rec.jsonl"), std::string::npos) << error;
}

TEST(InputRecorderTest, AFullDiskIsReportedOnceAndFinishSaysTheRecordingIsIncomplete) {
    QuiverTest::LogCapture log;
    Platform::World world;
    QuiverApp::InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(world, "/dev/full", error)) << error;
    for (int i = 0; i < 3; ++i) {
        world.GetInput().Queue({PointerEvent::Device::Finger, PointerEvent::Action::Down, 0, {1, 2}});
        world.Frame(1.0f / 60);
    }
    EXPECT_TRUE(recorder.HasFailed());
    EXPECT_FALSE(recorder.Finish());
    EXPECT_FALSE(recorder.Finish()) << "asked again, the answer stays";
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "input recording '/dev/full' cannot be written"));
}

}  // namespace
