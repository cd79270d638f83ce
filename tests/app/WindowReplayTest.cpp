// A run in a window has no fixed frame time, may be resized and sent to the background; its
// recording keeps all three (and the seed, the stage and the build), so `quiver --headless
// --input` of it replays it exactly.
// The window's run is played here in the test the way the window runner plays it: the size
// changes between frames as the window's resize does, the bot steps, the recorder notes the
// frame's time step, the frame runs.

#include <gtest/gtest.h>

#include <string>

#include "app/AppEvents.h"
#include "app/BotSightReader.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/InputRecorder.h"
#include "app/Replay.h"
#include "platform/core/EventLog.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

// Frame times of a display that keeps 60 Hz mostly, drops a frame now and then and catches up
// (seconds; the pacer's own steps are of this kind).
constexpr float FrameTimes[] = {1.0f / 60, 1.0f / 60, 0.0213f, 1.0f / 60, 0.0121f, 1.0f / 30, 1.0f / 60, 0.0172f};
constexpr int Frames = 1500;
constexpr int ResizedAt = 400;  // the window is made smaller before this frame
constexpr int PausedAt = 900;   // the window is minimised and restored before this frame

TEST(WindowReplayTest, AWindowRunWithUnevenFramesAndAResizeReplaysToTheSameEventLog) {
    QuiverTest::TempDataFolder folder;
    const std::string recording = folder.Path() + "/window-run.jsonl";
    const std::string windowEvents = folder.Path() + "/window-events.jsonl";
    {
        QuiverApp::Options options;
        options.dataDir = folder.Path() + "/window-data";
        options.assetDir = QUIVER_TEST_ASSET_DIR;
        options.bot = true;
        options.seed = 20261231;  // what main() picks at random for a run without --seed
        ASSERT_TRUE(Platform::EventLog::Open(windowEvents));
        {
            Platform::World world;
            QuiverApp::InputRecorder recorder;
            std::string error;
            ASSERT_TRUE(recorder.Start(world, recording, error)) << error;
            ASSERT_TRUE(QuiverApp::SetUpGame(world, options, error)) << error;
            recorder.WriteHeader(QuiverApp::HeaderOfThisRun(options));
            QuiverApp::BotDriver bot;
            for (int i = 0; i < Frames; ++i) {
                if (i + 1 == ResizedAt) Platform::Screen::SetSize(417, 743);
                if (i + 1 == PausedAt) {
                    // Minimised and restored: no frame runs between, so the next one delivers both.
                    for (const bool paused : {true, false}) {
                        recorder.NoteAppPause(paused);
                        world.QueueAppPause(paused);
                    }
                }
                const float deltaTime = FrameTimes[i % std::size(FrameTimes)];
                bot.Step(world);
                recorder.BeginFrame(deltaTime);
                world.Frame(deltaTime);
            }
            QuiverApp::AppEvents::RunEnded(world);  // as the replay, a headless run, ends
            ASSERT_TRUE(recorder.Finish());
        }
        Platform::EventLog::Close();
    }
    const std::string recorded = QuiverTest::ReadWholeFile(recording);
    EXPECT_NE(recorded.find("{\"frame\":400,\"size\":[417,743]}\n"), std::string::npos) << "the resize is kept";
    EXPECT_NE(recorded.find("{\"frame\":3,\"dt\":0.0213}\n"), std::string::npos) << "each new frame time is kept";
    EXPECT_NE(recorded.find("\"seed\":20261231,\"stage\":1}}"), std::string::npos) << recorded.substr(0, 300);
    EXPECT_NE(recorded.find("{\"frame\":900,\"pause\":true}\n{\"frame\":900,\"pause\":false}\n"), std::string::npos)
        << "the pause and the resume are kept";
    EXPECT_NE(recorded.find("{\"frames\":1500}\n"), std::string::npos);

    // The replay is given nothing but the recording (and folders of its own).
    const std::string replayEvents = folder.Path() + "/replay-events.jsonl";
    const auto replay =
        QuiverTest::RunProgram(std::string(QUIVER_EXECUTABLE) + " --headless --input " + recording + " --data-dir " +
                                   folder.Path() + "/replay-data --events " + replayEvents,
                               folder.Path());
    ASSERT_EQ(replay.status, 0) << replay.err;
    const std::string played = QuiverTest::ReadWholeFile(windowEvents);
    ASSERT_NE(played.find("\"arrowCaught\""), std::string::npos) << "the bot played a catch";
    ASSERT_NE(played.find("\"ClearResult\""), std::string::npos) << "and cleared a stage";
    ASSERT_NE(played.find("{\"event\":\"socialSdkActivateApp\",\"frame\":900"), std::string::npos)
        << "coming back reached the game";
    EXPECT_TRUE(played == QuiverTest::ReadWholeFile(replayEvents)) << "the replay's event log differs";
}

TEST(WindowReplayTest, FlagsThatContradictTheRecordingAreRefusedInOneLine) {
    QuiverTest::TempDataFolder folder;
    const std::string recording = folder.Path() + "/run.jsonl";
    const auto made = QuiverTest::RunProgram(std::string(QUIVER_EXECUTABLE) +
                                                 " --headless --bot --frames 30 --seed 7 --stage 2 --data-dir " +
                                                 folder.Path() + "/data --record " + recording,
                                             folder.Path(), "made");
    ASSERT_EQ(made.status, 0) << made.err;
    struct Case {
        const char* flags;
        std::string said;
    } cases[] = {
        {"--dt 0.02", "quiver: --dt: the recording '" + recording + "' has its own frame times\n"},
        {"--size 300x400", "quiver: --size: the recording '" + recording + "' has its own screen sizes\n"},
        {"--seed 8", "quiver: --seed 8: the recording '" + recording + "' was made with seed 7\n"},
        {"--stage 3", "quiver: --stage 3: the recording '" + recording + "' starts at stage 2\n"},
    };
    for (const Case& c : cases) {
        const auto run = QuiverTest::RunProgram(std::string(QUIVER_EXECUTABLE) + " --headless --input " + recording +
                                                    " " + c.flags + " --data-dir " + folder.Path() + "/replay",
                                                folder.Path(), "refused");
        EXPECT_EQ(run.status, 2) << c.flags;
        EXPECT_EQ(run.err, c.said);
    }
    // The values it was made with are no contradiction.
    const auto same = QuiverTest::RunProgram(std::string(QUIVER_EXECUTABLE) + " --headless --input " + recording +
                                                 " --seed 7 --stage 2 --dt 0.0166666675 --size 540x960 --data-dir " +
                                                 folder.Path() + "/replay",
                                             folder.Path(), "same");
    EXPECT_EQ(same.status, 0) << same.err;
}

}  // namespace
