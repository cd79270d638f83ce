/*
 * Checks when the controller asks the social SDK to initialise and when it reports an activation.
 * Each test places a controller on a scene object, and most of them drive it further by queuing
 * app pauses and running a frame. A fake SDK logs the calls it gets in order, the query for its
 * state included, so the tests compare whole sequences. The last test uses no fake and reads the
 * same kind of calls back from the event log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/extensions/social_sdk_wrapper/SocialSdkController.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/support/FakeSocialSdk.h"
#include "tests/support/TestSupport.h"

namespace {

using Orvik::Extensions::SocialSdkWrapper::SocialSdkController;
using Calls = std::vector<std::string>;

class SocialSdkControllerTest : public ::testing::Test {
protected:
    SocialSdkControllerTest() { world.CreateScene("Boot"); }

    // Creates the controller as scene content, which runs its creation hook.
    Platform::SceneObject& PlaceController() {
        Platform::SceneObject* object = Platform::SceneObject::Create("SocialSdk");
        object->AddComponent<SocialSdkController>();
        return *object;
    }
    void Pause(bool paused) {
        world.QueueAppPause(paused);
        world.Frame(1.0f / 60.0f);
    }

    QuiverTest::TempDataFolder folder;
    Platform::World world;
};

TEST_F(SocialSdkControllerTest, AtCreationItInitialisesAndActivatesOnceTheInitialisationCompletes) {
    QuiverTest::FakeSocialSdk sdk;
    Platform::SceneObject& object = PlaceController();
    EXPECT_EQ(&object.GetScene(), &world.PersistentScene()) << "it survives scene changes";
    EXPECT_EQ(sdk.calls, (Calls{"IsInitialized", "Init"}));
    sdk.CompleteInit();
    EXPECT_EQ(sdk.calls, (Calls{"IsInitialized", "Init", "ActivateApp"}));
}

TEST_F(SocialSdkControllerTest, AnInitialisedSdkIsToldOfTheActivationAtOnce) {
    QuiverTest::FakeSocialSdk sdk;
    // Set before the controller is placed, because the creation hook already queries the SDK. With
    // the flag set, Init is skipped and the activation follows directly.
    sdk.initialized = true;
    PlaceController();
    EXPECT_EQ(sdk.calls, (Calls{"IsInitialized", "ActivateApp"}));
}

TEST_F(SocialSdkControllerTest, EveryReturnFromTheBackgroundActivatesAndAPauseDoesNothing) {
    QuiverTest::FakeSocialSdk sdk;
    PlaceController();
    sdk.CompleteInit();
    sdk.calls.clear();

    Pause(true);
    EXPECT_TRUE(sdk.calls.empty());
    Pause(false);
    // A second resume with no pause in between. It must activate again, which gives the second
    // query and activation pair in the expected list.
    Pause(false);
    EXPECT_EQ(sdk.calls, (Calls{"IsInitialized", "ActivateApp", "IsInitialized", "ActivateApp"}));
}

TEST_F(SocialSdkControllerTest, AResumeBeforeTheSdkIsInitialisedAsksForInitialisationAgain) {
    QuiverTest::FakeSocialSdk sdk;
    PlaceController();
    Pause(false);
    EXPECT_EQ(sdk.calls, (Calls{"IsInitialized", "Init", "IsInitialized", "Init"}));
    sdk.CompleteInit();
    // Each of the two Init requests has its own completion to run. Four calls were logged before,
    // so the two activations land at index 4 and 5 and make six.
    EXPECT_EQ(sdk.calls.size(), 6u);
    EXPECT_EQ(sdk.calls[4], "ActivateApp");
    EXPECT_EQ(sdk.calls[5], "ActivateApp");
}

TEST_F(SocialSdkControllerTest, OnTheDesktopTheCallsGoToTheEventLog) {
    const std::string path = folder.Path() + "/events.jsonl";
    ASSERT_TRUE(Platform::EventLog::Open(path));
    PlaceController();
    Platform::EventLog::Close();

    std::vector<std::string> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line).at("event"));
    // The stand-in lives for the whole run, so an earlier test may have initialised it already.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "socialSdkIsInitialized");
    EXPECT_EQ(events.back(), "socialSdkActivateApp");
}

}  // namespace
