/*
 * Checks scenes read from JSON files: a list names them, and a JsonSceneSource handed to the World
 * supplies them when OpenScene or LoadSceneAsync asks for one by name. The source reads the list
 * in its constructor, so the asset files and root have to be in place before it is made, and
 * faults in the list are logged at that point. Opening a scene binds references across its root
 * objects before any of them goes live. A scene that fails leaves neither objects nor components
 * in the World.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/resources/JsonSceneSource.h"
#include "platform/resources/Resources.h"
#include "tests/platform/resources/TestComponents.h"

using namespace Platform;
using namespace ResourcesTest;

namespace {

// No asset root is set here: a test chooses the fixtures or an AssetTree of its own, and does so
// before making its source. TestEnemy's static records are cleared because they outlive a test.
struct JsonSceneSourceTest : ::testing::Test {
    void SetUp() override {
        RegisterTestComponents();
        TestEnemy::created.clear();
        TestEnemy::removed = 0;
    }
    void TearDown() override { Resources::SetAssetRoot(""); }

    World world;
};

TEST_F(JsonSceneSourceTest, ReadsTheSceneListInOrder) {
    Resources::SetAssetRoot(FixtureAssets());
    JsonSceneSource source;
    EXPECT_EQ(source.SceneNames(), (std::vector<std::string>{"Boot", "Second"}));
    EXPECT_TRUE(source.HasScene("Second"));
    EXPECT_FALSE(source.HasScene("Ingame"));
}

TEST_F(JsonSceneSourceTest, OpenSceneBuildsObjectsWithReferencesAcrossRootsAndRunsOnCreate) {
    Resources::SetAssetRoot(FixtureAssets());
    world.SetSceneSource(std::make_unique<JsonSceneSource>());
    ASSERT_TRUE(world.OpenScene("Boot"));
    Scene* boot = world.SceneByName("Boot");
    ASSERT_NE(boot, nullptr);
    ASSERT_EQ(boot->RootCount(), 2u);
    SceneObject* root = boot->FindRoot("Boot");
    SceneObject* stage = boot->FindRoot("Stage");
    ASSERT_TRUE(root && stage);
    ExpectNear(stage->GetTransform().Position(), Vec3(0, 0, 5));

    auto* bootEnemy = root->GetComponent<TestEnemy>();
    EXPECT_EQ(bootEnemy->GroupId(), 7);
    // In a scene a reference starts at the name of a root object. Boot's enemy reaches into Stage,
    // another root, and through its placed templates down to Follower's arm.
    EXPECT_EQ(bootEnemy->Body(), stage->Find("Enemy_1/Body"));
    EXPECT_EQ(bootEnemy->Arm(), stage->Find("Squad/Follower/Body/Arm")->GetComponent<TestMeshRenderer>());
    // The scene's own object (roots go live in order) and the three enemies of the placed stage.
    ASSERT_EQ(TestEnemy::created.size(), 4u);
    // Boot is created first, yet its record already holds a body and an arm that belong to Stage.
    // All roots are therefore built and bound before the first OnCreate.
    EXPECT_EQ(TestEnemy::created.front().object, "Boot");
    EXPECT_TRUE(TestEnemy::created.front().armSet);
    EXPECT_EQ(TestEnemy::created.front().body, "Enemy_1/Body");
}

TEST_F(JsonSceneSourceTest, LoadSceneAsyncFinishesAtAFrameBoundary) {
    Resources::SetAssetRoot(FixtureAssets());
    world.SetSceneSource(std::make_unique<JsonSceneSource>());
    ASSERT_TRUE(world.OpenScene("Boot"));
    // This only starts the load; the scene cannot be found by name until frames have run.
    AsyncOperation operation = world.LoadSceneAsync("Second");
    EXPECT_EQ(world.SceneByName("Second"), nullptr);
    // Two frames are run before looking, so the test does not fix which of them finishes the load.
    world.Frame(0.1f);
    world.Frame(0.1f);
    Scene* second = world.SceneByName("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(operation.IsDone());
    ASSERT_EQ(second->RootCount(), 1u);
    EXPECT_EQ(second->Root(0).Layer(), 5);
    EXPECT_EQ(second->Root(0).GetComponent<TestCollider>()->size, Vec3(2));
}

TEST_F(JsonSceneSourceTest, MalformedSceneIsAnErrorAndLeavesNoScene) {
    AssetTree tree;
    // All four names are listed, so these fail at their own files, and Lost has none. Unlisted,
    // asked for at the end, is not in the list at all.
    tree.Write("scenes/scenes.json", R"(["Broken", "Renamed", "Lost", "Extra"])");
    tree.Write("scenes/Broken.json", R"({ "name": "Broken", "objects": [
        { "name": "Ok", "components": [ { "type": "TestEnemy" } ] },
        { "name": "Bad", "components": [ { "type": "TestEnemy", "body": "Ok/Missing" } ] } ] })");
    tree.Write("scenes/Renamed.json", R"({ "name": "Other", "objects": [] })");
    tree.Write("scenes/Extra.json", R"({ "name": "Extra", "objects": [], "lights": [] })");
    world.SetSceneSource(std::make_unique<JsonSceneSource>());
    const std::size_t components = world.LiveComponentCount();
    QuiverTest::LogCapture log;

    // The first object, Ok, is valid, but the bad reference in the second discards both. Its enemy
    // is never created, as the empty record at the end confirms.
    EXPECT_FALSE(world.OpenScene("Broken"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Broken.json: /objects/1/components/0/body: there is no object 'Ok/Missing'"));
    EXPECT_FALSE(world.OpenScene("Renamed"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Renamed.json: /name: the file is the scene 'Renamed' but names itself 'Other'"));
    EXPECT_FALSE(world.OpenScene("Lost"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Lost.json: the scene file is missing"));
    EXPECT_FALSE(world.OpenScene("Extra"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Extra.json: /lights: unknown key 'lights'"));
    EXPECT_FALSE(world.OpenScene("Unlisted"));
    // Checked once, after all five failures, so something left over from any of them would show
    // here.
    EXPECT_EQ(world.SceneCount(), 0u);
    EXPECT_EQ(world.LiveComponentCount(), components);
    EXPECT_TRUE(TestEnemy::created.empty());
}

TEST_F(JsonSceneSourceTest, SceneReferencesStartAtARootObject) {
    AssetTree tree;
    tree.Write("scenes/scenes.json", R"(["Refs"])");
    tree.Write("scenes/Refs.json", R"({ "name": "Refs", "objects": [
        { "name": "A", "components": [ { "type": "TestEnemy", "body": "" } ] } ] })");
    world.SetSceneSource(std::make_unique<JsonSceneSource>());
    QuiverTest::LogCapture log;
    // A template has one root that a path can start from, but a scene may have several, so the
    // reference must name one of them first.
    EXPECT_FALSE(world.OpenScene("Refs"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/objects/0/components/0/body: '' names no object"));
}

TEST_F(JsonSceneSourceTest, MalformedSceneListLeavesNoScenes) {
    struct ListCase {
        const char* json;
        const char* expected;
    };
    // Each list has one fault. Indices count from 0, so /1 is the second entry, and one bad entry
    // empties the whole list: the valid 'Boot' before it is not kept.
    const ListCase cases[] = {
        {R"({"scenes": []})", "expected an array of scene names"},
        {R"(["Boot", 3])", "/1: expected a scene name"},
        {R"(["Boot", "../Secret"])", "/1: the scene name '../Secret' contains"},
        {R"(["Boot", "Boot"])", "/1: the scene 'Boot' is listed twice"},
        {R"(["Boot", )", "syntax error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case gets a tree of its own, written before the source that reads it is
        // constructed.
        AssetTree tree;
        tree.Write("scenes/scenes.json", c.json);
        QuiverTest::LogCapture log;
        JsonSceneSource source;
        EXPECT_TRUE(source.SceneNames().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes.json: ")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
    // Nothing is written into this tree. Constructing the source is enough to log the error;
    // SceneNames is not called.
    AssetTree empty;
    QuiverTest::LogCapture log;
    JsonSceneSource source;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes.json: the scene list is missing"));
}

}  // namespace
