// Boots the real game executable headless and reads its event log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/HeadlessGameRun.h"
#include "tests/support/TestSupport.h"

namespace {

using AppTest::GameRun;
using AppTest::Named;

// A run in the test's folder, fed the input script when there is one.
GameRun RunGame(const QuiverTest::TempDataFolder& folder, const std::string& arguments,
                const std::string& inputScript = "") {
    // The script goes into the test's own folder under a fixed name, which is why the expected
    // messages below can say "input.jsonl:1".
    const std::string input = folder.Path() + "/input.jsonl";
    std::string command = arguments;
    // Without a script no --input is added, so a test can pass its own in the arguments.
    if (!inputScript.empty()) {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game starts.
        std::ofstream(input) << inputScript;
        command += " --input " + input;
    }
    // The test's folder is also the data folder, so a second run in the same folder finds what the
    // first one saved.
    return AppTest::RunHeadlessGame(folder.Path(), folder.Path(), folder.Path() + "/events.jsonl", command);
}

std::string ReadFile(const std::string& path) { return QuiverTest::ReadWholeFile(path); }

// Keeps the events' order. An event without a "scene" field throws and fails the test.
std::vector<std::string> SceneNames(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.at("scene"));
    return names;
}

using Names = std::vector<std::string>;

TEST(HeadlessRunTest, BootFadesIntoTheGameAndATapReloadsItLeavingOneRoot) {
    QuiverTest::TempDataFolder folder;
    // The tap that reloads is the lose screen's, after a missed catch.
    const GameRun run = RunGame(folder, "--frames 450", ReadFile(QUIVER_TEST_DATA_DIR "/lose-and-retry.jsonl"));
    ASSERT_EQ(run.status, 0) << run.errors;

    // Five loads against four unloads leave one scene open, the last Ingame, which the list of
    // scenes at the end of the run must confirm.
    EXPECT_EQ(SceneNames(Named(run, "sceneLoaded")), (Names{"Boot", "Loading", "Ingame", "Loading", "Ingame"}));
    EXPECT_EQ(SceneNames(Named(run, "sceneUnloaded")), (Names{"Boot", "Loading", "Ingame", "Loading"}));
    const auto changes = Named(run, "primarySceneChanged");
    // The first change is the entry into the game and the second is the reload, so index 1 below
    // is the reload. The assertion keeps that index valid.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_GT(changes[1].at("frame").get<int>(), 73) << "the reload follows the tap's release";
    EXPECT_GT(changes[1].at("frame").get<int>(), 343) << "the lose screen's tap";

    // This event carries a snapshot of the scenes and persistent objects left at the end, which
    // the checks below read.
    const auto ended = Named(run, "runEnded");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].at("frame"), 450);
    const auto& scenes = ended[0].at("scenes");
    ASSERT_EQ(scenes.size(), 1u) << scenes.dump();
    EXPECT_EQ(scenes[0].at("name"), "Ingame");
    // Ingame was entered twice, so a reload that built the persistent objects again would show up
    // as a second Root or a repeated child.
    int roots = 0;
    for (const auto& object : ended[0].at("persistent")) {
        if (object.at("name") != "Root") continue;
        ++roots;
        const auto& children = object.at("children");
        // Guards the three fixed indexes below. The first three children are checked by position,
        // and the loop then checks that each named child occurs once, wherever it stands.
        ASSERT_GE(children.size(), 3u);
        EXPECT_EQ(children[0], "EventSystem");
        EXPECT_EQ(children[1], "SoundManager");
        EXPECT_EQ(children[2], "EffectManager");
        for (const char* once : {"EventSystem", "SoundManager", "EffectManager", "BlackFader", "SaveStore"})
            EXPECT_EQ(std::count(children.begin(), children.end(), once), 1) << once;
    }
    EXPECT_EQ(roots, 1);
}

TEST(HeadlessRunTest, WithoutATapTheGameStaysInItsFirstScene) {
    QuiverTest::TempDataFolder folder;
    const GameRun run = RunGame(folder, "--frames 200");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(SceneNames(Named(run, "sceneLoaded")), (Names{"Boot", "Loading", "Ingame"}));
    // The one change is the entry into the game; a reload would add a second.
    EXPECT_EQ(Named(run, "primarySceneChanged").size(), 1u);
}

TEST(HeadlessRunTest, AMouseClickCountsAsATapOnTheDesktop) {
    QuiverTest::TempDataFolder folder;
    // A click on the home screen starts the match; once the missed catch shows the lose screen,
    // a second click there loads the game again.
    const GameRun run =
        RunGame(folder, "--frames 450",
                "{\"frame\": 70, \"device\": \"mouse\", \"action\": \"down\", \"position\": [10, 10]}\n"
                "{\"frame\": 70, \"device\": \"mouse\", \"action\": \"up\", \"position\": [10, 10]}\n"
                "{\"frame\": 340, \"device\": \"mouse\", \"action\": \"down\", \"position\": [10, 10]}\n"
                "{\"frame\": 340, \"device\": \"mouse\", \"action\": \"up\", \"position\": [10, 10]}\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Two changes need both clicks to count. If the first were lost, no match would have been
    // played by frame 340 and the second click would find the home screen instead of the lose
    // screen.
    EXPECT_EQ(Named(run, "primarySceneChanged").size(), 2u) << "a click within one frame is still a click";
}

TEST(HeadlessRunTest, TheStageFlagStartsThereAndIsSavedLikeAClear) {
    QuiverTest::TempDataFolder folder;
    auto loadedStage = [](const GameRun& run) {
        const auto loaded = Named(run, "stageLoaded");
        // A run that loaded no stage gives -1, which matches no expected stage, instead of reading
        // the front of an empty list.
        return loaded.empty() ? -1 : loaded.front().at("stageId").get<int>();
    };
    const GameRun first = RunGame(folder, "--frames 60 --stage 11");
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(loadedStage(first), 11);
    // This fits templates that repeat every eight stages: (11 - 1) % 8 + 1 = 3.
    EXPECT_EQ(Named(first, "stageLoaded").front().at("template"), 3) << "stage 11 plays template 3";
    // The next run without the flag, on the same data folder, goes on from the saved stage.
    const GameRun second = RunGame(folder, "--frames 60");
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(loadedStage(second), 11);
}

TEST(HeadlessRunTest, BadArgumentsAndScriptsStopWithAClearMessage) {
    QuiverTest::TempDataFolder folder;
    struct Case {
        std::string arguments;
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"--frames zero", "", "--frames needs a whole number"},
        {"--bogus", "", "unknown option '--bogus'"},
        {"--frames 10", "{\"frame\": 1, \"device\": \"toe\", \"action\": \"down\", \"position\": [1, 1]}\n",
         "input.jsonl:1: \"device\" must be"},
        {"--frames 10", "\n{not json\n", "input.jsonl:2: not a JSON object"},
        {"--frames 10 --assets /nonexistent", "", "scene list"},
        // A field of the wrong type once threw out of the parser and aborted the run.
        {"--frames 10", "{\"frame\": 1, \"device\": null, \"action\": \"down\", \"position\": [1, 1]}\n",
         "input.jsonl:1: \"device\" must be"},
        {"--frames 10 --input " + folder.Path(), "", "input script '" + folder.Path() + "' is a folder, not a file"},
    };
    for (const auto& c : cases) {
        const GameRun run = RunGame(folder, c.arguments, c.script);
        // Status 2 stands for bad arguments or input, apart from the 3 expected below for an event
        // log that cannot be written.
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.arguments << " said: " << run.errors;
    }
}

TEST(HeadlessRunTest, AnEventLogThatCannotBeWrittenFailsTheRun) {
    QuiverTest::TempDataFolder folder;
    const std::string errors = folder.Path() + "/stderr.txt";
    // Built by hand because the log goes to /dev/full, a Linux device that refuses every write for
    // lack of space, while the shared helper would try to read the log back.
    const std::string command = std::string(QUIVER_EXECUTABLE) + " --headless --frames 5 --data-dir " + folder.Path() +
                                " --events /dev/full 2>" + errors;
    const int raw = std::system(command.c_str());
    // The exit status means something only after a normal exit; anything else becomes -1 and
    // cannot pass for the expected 3.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 3);
    const std::string said = ReadFile(errors);
    EXPECT_NE(said.find("event log '/dev/full' cannot be written: No space left on device"), std::string::npos) << said;
    // Searches again from just past the first hit. If there is no first hit, npos + 1 wraps to 0
    // and this check passes, but the one above has then already failed.
    EXPECT_EQ(said.find("cannot be written", said.find("cannot be written") + 1), std::string::npos)
        << "reported more than once: " << said;
}

TEST(HeadlessRunTest, AQuietRunSaysNothingAndVerboseSaysWhatItsHelpPromises) {
    QuiverTest::TempDataFolder folder;
    // The sound library's own lines would come through here unless the game keeps them out.
    ::unsetenv("ALSOFT_LOGLEVEL");
    const GameRun quiet = RunGame(folder, "--frames 90");
    ASSERT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.errors, "") << "a clean run prints nothing";

    // Ninety frames are enough for Boot to be unloaded and Ingame to become the primary scene,
    // which the last messages in the list need.
    const GameRun verbose = RunGame(folder, "--frames 90 --verbose");
    ASSERT_EQ(verbose.status, 0) << verbose.errors;
    for (const char* said : {"assets from '", "audio: OpenAL device", "scene 'Boot' loaded",
                             "scene 'Ingame' is now the primary scene", "scene 'Boot' unloaded"})
        EXPECT_NE(verbose.errors.find(said), std::string::npos) << said << " missing from:\n" << verbose.errors;
}

TEST(HeadlessRunTest, ABadFlagIsOneLineAndVersionNamesTheBuild) {
    QuiverTest::TempDataFolder folder;
    const GameRun bad = RunGame(folder, "--frames=zero");
    EXPECT_EQ(bad.status, 2);
    // The whole error output is compared, line end included, so a second line or a stray log
    // message fails the test too.
    EXPECT_EQ(bad.errors, "quiver: --frames needs a whole number of at least 1, not 'zero' (see quiver --help)\n");
    const GameRun noAssets = RunGame(folder, "--frames 10 --assets " + folder.Path() + "/missing");
    EXPECT_EQ(noAssets.status, 2);
    EXPECT_EQ(noAssets.errors, "quiver: no scene list: the asset folder '" + folder.Path() +
                                   "/missing' given by --assets does not exist\n");

    const std::string out = folder.Path() + "/stdout.txt";
    // The version is read from standard output, so this run redirects that stream and not the
    // error output.
    const int raw = std::system((std::string(QUIVER_EXECUTABLE) + " --version >" + out).c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the rest of the version free.
    EXPECT_EQ(ReadFile(out).rfind("quiver 0.", 0), 0u) << ReadFile(out);
}

}  // namespace

namespace {

TEST(WindowRunTest, WithNoDisplayTheGameSaysSoAndPointsToHeadless) {
    QuiverTest::TempDataFolder folder;
    const std::string errors = folder.Path() + "/stderr.txt";
    // Both display variables are removed so that no X11 or Wayland display can be found, and
    // SDL_VIDEODRIVER too, since it could select a driver that needs none. Without --headless the
    // game has to try to open a window.
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                                QUIVER_EXECUTABLE + " --data-dir " + folder.Path() + " 2>" + errors;
    const int raw = std::system(command.c_str());
    // The exit status read next is defined only for a process that ended normally.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    std::ifstream err(errors);
    const std::string said(std::istreambuf_iterator<char>(err), {});
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
}

}  // namespace
