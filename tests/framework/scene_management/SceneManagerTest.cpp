/*
 * Drives the scene manager through a simulated world, one frame at a time, and checks when scenes
 * are built, loaded, replaced and unloaded. A source of scenes written in code supplies each scene
 * by name; opening the first one creates the persistent root that carries the manager, which then
 * starts the load routine of the scene's root component. Those routines append their object's name
 * to a shared list, and the tests read that list to see which loads finished and in what order.
 * Because loads and scene operations are spread over frames, the frame counts in the tests are
 * part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scene_management/SceneBase.h"
#include "framework/scene_management/SceneManager.h"
#include "framework/touch/TouchUtility.h"
#include "platform/core/ObjectConstruction.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/support/CodeSceneSource.h"
#include "tests/support/TestSupport.h"

using namespace Platform;
using Orvik::TouchState;
using Orvik::TouchUtility;
using Orvik::SceneManagement::SceneBase;
using Orvik::SceneManagement::SceneManager;

namespace {

// The list is shared by the whole process, so the fixture's constructor clears it before each
// test.
std::vector<std::string>& Loads() {
    static std::vector<std::string> loads;
    return loads;
}

// A scene root that records its loads and the touch state its load routine first sees.
class RecordingScene : public SceneBase {
public:
    // Also static, and not cleared by the fixture. A test that reads it first sets it to Hold, so
    // that a None found later must have been written by a load that ran after that point.
    static inline TouchState touchSeenByLoad = TouchState::Hold;
    FrameTask Load() override {
        // This line runs in the routine's first step, before any wait. The name is recorded only
        // after the base load has finished, so an entry in the list means a completed load, not a
        // started one.
        touchSeenByLoad = TouchUtility::Instance()->GetTouchState(0);
        co_await SceneBase::Load();
        Loads().push_back(GetSceneObject().Name());
    }
};

// A scene whose load routine runs for a long time, touching its own fields after each wait.
class SlowScene : public SceneBase {
public:
    int steps = 0;
    FrameTask Load() override {
        for (;;) {
            co_await NextFrame{};
            // Writing to a member after the wait makes the routine depend on its component still
            // being alive whenever it is resumed.
            ++steps;
        }
    }
};

int CountNamed(World& world, const std::string& name) {
    // A function cannot be defined inside another, so the recursion lives in a static member of a
    // local struct. It counts the object itself and then its whole subtree.
    struct Counter {
        static int Count(SceneObject& o, const std::string& n) {
            int c = o.Name() == n ? 1 : 0;
            for (std::size_t i = 0; i < o.ChildCount(); ++i) c += Count(o.Child(i), n);
            return c;
        }
    };
    int count = 0;
    for (std::size_t s = 0; s < world.SceneCount(); ++s)
        for (std::size_t r = 0; r < world.SceneAt(s).RootCount(); ++r)
            count += Counter::Count(world.SceneAt(s).Root(r), name);
    // The persistent scene is walked separately from the indexed scenes, because the objects under
    // Root live there and survive scene changes.
    for (std::size_t r = 0; r < world.PersistentScene().RootCount(); ++r)
        count += Counter::Count(world.PersistentScene().Root(r), name);
    return count;
}

struct SceneManagerTest : ::testing::Test {
    QuiverTest::TempDataFolder data;
    World world;
    QuiverTest::CodeSceneSource* source = nullptr;

    SceneManagerTest() {
        Loads().clear();
        auto owned = std::make_unique<QuiverTest::CodeSceneSource>();
        // The world takes ownership of the source below, so this raw pointer is only borrowed and
        // must not be deleted.
        source = owned.get();
        source->Add("Boot", QuiverTest::SceneWithRoot<RecordingScene>());
        source->Add("Ingame", QuiverTest::SceneWithRoot<RecordingScene>());
        source->Add("Loading", QuiverTest::SceneWithRoot<RecordingScene>());
        source->Add("Slow", QuiverTest::SceneWithRoot<SlowScene>());
        source->Add("NoRoot", [](ObjectConstruction& construction, Scene& scene) {
            // A like-named object elsewhere in the hierarchy does not count, nor one without a scene component.
            construction.Create("Other", nullptr, &scene)->AddComponent<RecordingScene>();
            construction.Create("NoRoot", nullptr, &scene);
        });
        source->Add("TwoRoots", [](ObjectConstruction& construction, Scene& scene) {
            construction.Create("TwoRoots", nullptr, &scene);  // skipped: no scene component
            construction.Create("TwoRoots", nullptr, &scene)->AddComponent<RecordingScene>();
        });
        world.SetSceneSource(std::move(owned));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(1.0f / 60);
    }
};

TEST_F(SceneManagerTest, TheFirstSceneBuildsRootAndStartsItsLoadAtTheManagersFirstFrame) {
    ASSERT_TRUE(world.OpenScene("Boot"));
    // No frame has run yet: opening the scene is enough to build Root and its children.
    SceneObject* root = world.PersistentScene().FindRoot("Root");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->ChildCount(), 3u);
    EXPECT_EQ(root->Child(0).Name(), "EventSystem");
    EXPECT_EQ(root->Child(1).Name(), "SoundManager");
    EXPECT_EQ(root->Child(2).Name(), "EffectManager");
    EXPECT_NE(root->GetComponent<SceneManager>(), nullptr);
    EXPECT_EQ(SceneManager::BaseInstance(), root->GetComponent<SceneManager>());
    EXPECT_TRUE(Loads().empty()) << "the load waits for the manager's first frame";
    // The first frame starts the load, which stops at the wait inside the base load. The second
    // frame resumes it and the name is recorded.
    Frames(1);
    EXPECT_TRUE(Loads().empty()) << "the base load waits one frame";
    Frames(1);
    EXPECT_EQ(Loads(), (std::vector<std::string>{"Boot"}));
    Frames(5);
    EXPECT_EQ(Loads().size(), 1u) << "never twice";
}

TEST_F(SceneManagerTest, InitializeAfterTheFirstFrameStartsTheLoadAtOnce) {
    Scene& scene = world.CreateScene("Boot");
    SceneObject* managerObject = SceneObject::Create("Manager");
    auto* manager = managerObject->AddComponent<SceneManager>();
    Frames(1);  // the manager's first frame passes with no primary scene
    SceneObject* bootRoot = ObjectConstruction(world).Create("Boot", nullptr, &scene);
    auto* boot = bootRoot->AddComponent<RecordingScene>();
    // Set after the component is added, so that only the Initialize call below can account for the
    // change to None.
    RecordingScene::touchSeenByLoad = TouchState::Hold;
    manager->Initialize(boot);  // not through OnCreate: the manager exists already
    EXPECT_EQ(RecordingScene::touchSeenByLoad, TouchState::None) << "the load's first step ran inside Initialize";
    // One frame is enough here, against two when the load starts with the manager's own first
    // frame, because the first step has already run.
    Frames(1);
    EXPECT_EQ(Loads(), (std::vector<std::string>{"Boot"}));
}

TEST_F(SceneManagerTest, SceneChangesNeverBuildASecondRootAndReloadingASceneLeavesOneInstance) {
    ASSERT_TRUE(world.OpenScene("Boot"));
    Frames(3);
    SceneManager* manager = SceneManager::BaseInstance();
    manager->ChangePrimaryScene("Ingame");
    Frames(10);
    for (int i = 0; i < 3; ++i) {
        // Asking for the scene that is already open is a real reload: its load routine runs again.
        // One change and three reloads make the four Ingame entries checked at the end.
        manager->ChangePrimaryScene("Ingame");
        Frames(10);
    }
    EXPECT_EQ(world.SceneCount(), 1u);
    EXPECT_EQ(world.SceneAt(0).Name(), "Ingame");
    for (const char* name : {"Root", "EventSystem", "SoundManager", "EffectManager"})
        EXPECT_EQ(CountNamed(world, name), 1) << name;
    // Counting objects by name would miss a second manager added to an existing object, so the
    // components are counted too.
    std::vector<SceneManager*> managers;
    world.PersistentScene().FindRoot("Root")->GetComponentsInChildren(managers);
    EXPECT_EQ(managers.size(), 1u);
    EXPECT_EQ(Loads(), (std::vector<std::string>{"Boot", "Ingame", "Ingame", "Ingame", "Ingame"}));
}

TEST_F(SceneManagerTest, SceneOperationsThatTakeSeveralFramesStillChangeTheScene) {
    world.SetSceneOperationFrames(4);
    ASSERT_TRUE(world.OpenScene("Boot"));
    Frames(3);
    SceneManager::BaseInstance()->ChangePrimaryScene("Ingame");
    // With four frames to an operation, six frames are enough to finish loading the new scene but
    // not to finish unloading the old one as well.
    Frames(6);
    EXPECT_EQ(world.SceneCount(), 2u) << "loaded beside the old one, which is still unloading";
    Frames(10);
    ASSERT_EQ(world.SceneCount(), 1u);
    EXPECT_EQ(world.SceneAt(0).Name(), "Ingame");
    EXPECT_EQ(Loads().back(), "Ingame");
}

TEST_F(SceneManagerTest, TheNewScenesLoadSeesNoTouchFromThePreviousScene) {
    ASSERT_TRUE(world.OpenScene("Boot"));
    Frames(3);
    // No release is queued, so the pointer is still pressed while the scenes change.
    world.GetInput().Queue({PointerEvent::Device::Mouse, PointerEvent::Action::Down, 0, {10, 10}});
    Frames(1);
    ASSERT_EQ(TouchUtility::Instance()->GetTouchState(0), TouchState::Down);
    SceneManager::BaseInstance()->ChangePrimaryScene("Ingame");
    // The new load has not started when ChangePrimaryScene returns, so setting the marker now is
    // early enough. Without it, the None left behind by Boot's load would satisfy the check.
    RecordingScene::touchSeenByLoad = TouchState::Hold;
    Frames(5);
    EXPECT_EQ(RecordingScene::touchSeenByLoad, TouchState::None);
}

TEST_F(SceneManagerTest, ASecondarySceneLoadsBesideThePrimaryAndUnloadsByName) {
    ASSERT_TRUE(world.OpenScene("Boot"));
    Frames(3);
    SceneManager* manager = SceneManager::BaseInstance();
    manager->AddSecondaryScene("Loading");
    Frames(5);
    ASSERT_EQ(world.SceneCount(), 2u);
    EXPECT_EQ(Loads(), (std::vector<std::string>{"Boot", "Loading"}));
    // A name that is not loaded gives an invalid operation rather than one that never completes,
    // so callers should test IsValid before waiting on the result.
    EXPECT_FALSE(manager->UnloadSecondaryScene("Nothing").IsValid());
    AsyncOperation op = manager->UnloadSecondaryScene("Loading");
    EXPECT_TRUE(op.IsValid());
    Frames(1);
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(world.SceneCount(), 1u);
}

TEST_F(SceneManagerTest, OnlyARootNamedLikeTheSceneWithASceneComponentCounts) {
    ASSERT_TRUE(world.OpenScene("Boot"));
    Frames(3);
    QuiverTest::LogCapture log;
    // The first object called TwoRoots has no scene component. The search has to go on past it to
    // the second one, whose load then runs.
    SceneManager::BaseInstance()->ChangePrimaryScene("TwoRoots");
    Frames(5);
    EXPECT_EQ(Loads().back(), "TwoRoots");
    SceneManager::BaseInstance()->ChangePrimaryScene("NoRoot");
    Frames(5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'NoRoot' has no root object"));
    // TwoRoots was loaded first to leave a known last entry, which must still be there after the
    // scene without a usable root has come in.
    EXPECT_EQ(Loads().back(), "TwoRoots") << "nothing starts in a scene without a root component";
}

TEST_F(SceneManagerTest, ASceneUnloadedWhileItsLoadRoutineRunsIsNeverResumed) {
    ASSERT_TRUE(world.OpenScene("Boot"));
    Frames(3);
    SceneManager::BaseInstance()->ChangePrimaryScene("Slow");
    // Ten frames bring the slow scene in and leave its endless routine suspended at a wait, so the
    // next change destroys the component in the middle of its load.
    Frames(10);
    SceneManager::BaseInstance()->ChangePrimaryScene("Ingame");
    Frames(10);  // under ASan, resuming the slow scene's routine after its unload would fault here
    EXPECT_EQ(world.SceneAt(0).Name(), "Ingame");
    EXPECT_EQ(Loads().back(), "Ingame");
}

}  // namespace
