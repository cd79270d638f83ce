// The game's scene changes through the real scene files: boot, the fade, the loading scene and
// the in-game scene.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/scene_management/SceneManager.h"
#include "game/CommonData.h"
#include "game/GameComponents.h"
#include "game/SceneManager.h"
#include "game/TemplateScene.h"
#include "game/Transition.h"
#include "platform/core/EventLog.h"
#include "platform/core/ObjectConstruction.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/JsonSceneSource.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "storage/SaveStore.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

// The real boot and loading scenes, with the template scene standing in for the in-game scene.
class TemplateInPlaceOfIngame : public SceneSource {
public:
    const std::vector<std::string>& SceneNames() const override { return _json.SceneNames(); }
    bool HasScene(const std::string& name) const override { return _json.HasScene(name); }
    bool Populate(Scene& scene, std::string& error) override {
        if (scene.Name() != Project::TemplateScene::NEXT_SCENE) return _json.Populate(scene, error);
        ObjectConstruction construction(World::Current());
        construction.Create(scene.Name(), nullptr, &scene)->AddComponent<Project::TemplateScene>();
        return true;
    }

private:
    JsonSceneSource _json;
};

// The event log's lines, caught in the test's own process.
std::vector<nlohmann::json>& CaughtEvents() {
    static std::vector<nlohmann::json> events;
    return events;
}
void CatchEvent(const std::string& line) { CaughtEvents().push_back(nlohmann::json::parse(line)); }

struct SceneFlowTest : ::testing::Test {
    QuiverTest::TempDataFolder data;
    StorageTest::ScopedTestKeys keys;
    World world;

    SceneFlowTest() {
        SaveStore::ResetForTests();
        Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
        Project::RegisterGameComponents();
        world.SetSceneSource(std::make_unique<JsonSceneSource>());
    }
    ~SceneFlowTest() override {
        SaveStore::ResetForTests();
        Resources::SetAssetRoot("");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(1.0f / 60);
    }
    std::vector<std::string> LoadedScenes() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < world.SceneCount(); ++i) names.push_back(world.SceneAt(i).Name());
        return names;
    }
    void Tap() {
        world.GetInput().Queue({PointerEvent::Device::Mouse, PointerEvent::Action::Down, 0, {100, 100}});
        Frames(1);
        world.GetInput().Queue({PointerEvent::Device::Mouse, PointerEvent::Action::Up, 0, {100, 100}});
        Frames(1);
    }
};

TEST_F(SceneFlowTest, BootFadesToBlackShowsLoadingAndEndsInTheGameWithTheLoadingSceneGone) {
    ASSERT_TRUE(world.OpenScene("Boot"));
    ASSERT_NE(Project::SceneManager::Instance(), nullptr);
    EXPECT_EQ(Project::SceneManager::Instance(), Orvik::SceneManagement::SceneManager::BaseInstance());
    Project::CommonData* data = Project::SceneManager::Instance()->CommonData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Transition()) << "the fader is under Root";
    EXPECT_EQ(data->StageId(), 1) << "fresh install";

    Frames(20);  // one frame of boot load, 0.2 s to black, then the loading scene's load
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Boot", "Loading"}));
    Frames(40);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Ingame"}));
}

TEST_F(SceneFlowTest, TheHomeScreenIsCompleteFourFramesMoreThanItsFourFadesTake) {
    CaughtEvents().clear();
    EventLog::SetMirror(&CatchEvent);
    ASSERT_TRUE(world.OpenScene("Boot"));
    Image* black =
        Project::SceneManager::Instance()->CommonData()->Transition()->GetSceneObject().GetComponentInChildren<Image>(
            true);
    ASSERT_NE(black, nullptr);

    // Frames of 1/60 s, each fade 0.2 s = 12 frames. A fade steps before the routines do, so one
    // that a routine starts moves from the next frame on; a scene load or unload that a routine
    // asks for is done within the frame, and the routine goes on in it.
    //   1       the manager's first frame starts the boot scene's load, which waits one frame
    //   2       the boot load asks for the change: fade to black starts
    //   3-14    fade to black; at 14 "Loading" is added and the fade back starts
    //   15-26   fade back; at 26 "Ingame" is loaded, the boot scene unloaded; one frame's wait
    //   27      the in-game scene is primary; its load waits one frame
    //   28      the stage is set up, state Home; fade to black starts
    //   29-40   fade to black; at 40 "Loading" is unloaded and the fade back starts
    //   41-52   fade back: the home screen is complete at 52 = 4 * 12 + 4
    int homeFrame = 0;
    int completeFrame = 0;
    for (int frame = 1; frame <= 120 && completeFrame == 0; ++frame) {
        Frames(1);
        for (const nlohmann::json& e : CaughtEvents())
            if (homeFrame == 0 && e.at("event") == "ingameState" && e.at("state") == "Home") homeFrame = frame;
        CaughtEvents().clear();
        if (homeFrame != 0 && LoadedScenes() == std::vector<std::string>{"Ingame"} && !black->Enabled())
            completeFrame = frame;
    }
    EventLog::SetMirror(nullptr);
    EXPECT_EQ(homeFrame, 28);
    EXPECT_EQ(completeFrame, 52);
}

TEST_F(SceneFlowTest, ATapInTheTemplateSceneReloadsItOnceEvenWhenTappedAgain) {
    world.SetSceneSource(std::make_unique<TemplateInPlaceOfIngame>());
    ASSERT_TRUE(world.OpenScene("Boot"));
    Frames(60);
    ASSERT_EQ(LoadedScenes(), (std::vector<std::string>{"Ingame"}));
    Handle<SceneObject> first(world.SceneAt(0).FindRoot("Ingame"));
    Tap();
    Tap();  // ignored: the scene is already changing
    Frames(60);
    ASSERT_EQ(LoadedScenes(), (std::vector<std::string>{"Ingame"}));
    EXPECT_FALSE(first) << "the old instance is gone";
    Frames(60);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Ingame"}));
}

TEST_F(SceneFlowTest, ATapWhileTheSceneStillFadesInIsIgnored) {
    world.SetSceneSource(std::make_unique<TemplateInPlaceOfIngame>());
    ASSERT_TRUE(world.OpenScene("Boot"));
    Frames(34);  // the in-game scene is primary, but its fade from the loading screen runs
    Tap();
    Frames(80);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Ingame"})) << "no loading screen left behind";
}

}  // namespace
