/*
 * Runs a world frame by frame and checks when things happen: component hooks, destruction, pause
 * events, fixed physics steps, waits in tasks, and scene loads and unloads. Recorder components
 * write their hooks into one shared list, which the fixture empties before a test, and tests
 * compare that list or a count after calls to Frame. The scene tests add a source holding one
 * scene, S, whose two objects carry recorders. Loads and unloads asked for between frames finish
 * in a later Frame, while a routine that asks from inside a frame can go on in that same frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/FrameTask.h"
#include "platform/core/ObjectConstruction.h"
#include "platform/core/World.h"
#include "tests/support/CodeSceneSource.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

// One list for the whole program, built at first use; it outlives a single test, so the fixture
// has to empty it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records every hook with its object's name.
class Recorder : public Component {
public:
    void OnCreate() override { Calls().push_back(GetSceneObject().Name() + ".OnCreate"); }
    void OnFirstFrame() override { Calls().push_back(GetSceneObject().Name() + ".OnFirstFrame"); }
    void OnFrame() override { Calls().push_back(GetSceneObject().Name() + ".OnFrame"); }
    // Counted instead of listed, so the expected lists don't depend on how many fixed steps a
    // frame holds.
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnRemoved() override { Calls().push_back(GetSceneObject().Name() + ".OnRemoved"); }
    void OnAppPause(bool paused) override {
        Calls().push_back(GetSceneObject().Name() + (paused ? ".Pause" : ".Resume"));
    }
    int physicsSteps = 0;
};

struct WorldTest : ::testing::Test {
    World world;
    WorldTest() { Calls().clear(); }
};

TEST_F(WorldTest, HooksRunInFrameOrderAndOnlyWhileActiveAndEnabled) {
    world.CreateScene("Test");
    SceneObject* a = SceneObject::Create("A");
    auto* recorder = a->AddComponent<Recorder>();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.OnCreate"}));
    world.Frame(0.1f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.OnCreate", "A.OnFirstFrame", "A.OnFrame"}));
    EXPECT_EQ(recorder->physicsSteps, 5) << "0.1 s holds five fixed steps of 0.02 s";
    // First the component is off on an active object, then it is on while the object is off;
    // either one alone must silence the hooks and the physics steps.
    recorder->SetEnabled(false);
    world.Frame(0.1f);
    a->SetActive(false);
    recorder->SetEnabled(true);
    world.Frame(0.1f);
    EXPECT_EQ(Calls().size(), 3u);
    EXPECT_EQ(recorder->physicsSteps, 5);
}

TEST_F(WorldTest, AnObjectCreatedInactiveGetsOnCreateAtItsFirstActivation) {
    world.CreateScene("Test");
    SceneObject* parent = SceneObject::Create("Parent");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("Child", parent);
    child->AddComponent<Recorder>();
    EXPECT_TRUE(Calls().empty());
    // Activating the parent is what makes the child active in the hierarchy, and so brings the
    // OnCreate held back when the component was added.
    parent->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Child.OnCreate"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Calls().size(), 1u) << "once only";
}

TEST_F(WorldTest, DestructionWaitsForTheEndOfTheFrameAndEmptiesHandles) {
    world.CreateScene("Test");
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    b->AddComponent<Recorder>();
    auto* lone = SceneObject::Create("Lone")->AddComponent<Recorder>();
    Handle<SceneObject> handleA(a), handleB(b);
    Handle<Recorder> handleLone(lone);
    world.Frame(0.1f);
    Calls().clear();

    // Destroying A takes its child B along, with B's component; the second call names a component
    // by itself.
    SceneObject::Destroy(a);
    Component::Destroy(lone);
    EXPECT_TRUE(handleB) << "still there until the frame ends";
    EXPECT_TRUE(handleB->IsDestroyRequested());
    world.Frame(0.1f);
    EXPECT_FALSE(handleA);
    EXPECT_FALSE(handleB);
    EXPECT_FALSE(handleLone);
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "B.OnRemoved"), Calls().end());
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "Lone.OnRemoved"), Calls().end());
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "B.OnFrame"), 0) << "no hooks after the destroy call";
    EXPECT_EQ(world.LiveComponentCount(), 0u);
}

TEST_F(WorldTest, AppPauseReachesActiveComponentsAtTheNextFrame) {
    world.CreateScene("Test");
    SceneObject::Create("A")->AddComponent<Recorder>();
    SceneObject* sleeping = SceneObject::Create("Off");
    sleeping->AddComponent<Recorder>();
    sleeping->SetActive(false);
    world.Frame(0.1f);
    Calls().clear();
    world.QueueAppPause(true);
    // Both events are kept, in order, though together they cancel out; they reach components
    // before that frame's OnFrame.
    world.QueueAppPause(false);
    EXPECT_TRUE(Calls().empty());
    world.Frame(0.1f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Pause", "A.Resume", "A.OnFrame"}));
}

TEST_F(WorldTest, DeltaTimeIsCappedAndGameTimeSumsTheFrames) {
    world.Frame(0.1f);
    // The 5 s frame counts as 1/3 s, so the game time is 0.1 + 0.3333 = 0.4333 s, not 5.1 s.
    world.Frame(5.0f);
    EXPECT_FLOAT_EQ(world.GetClock().DeltaTime(), 1.0f / 3.0f);
    EXPECT_NEAR(world.GetClock().GameTime(), 0.1 + 1.0 / 3.0, 1e-6);
    EXPECT_EQ(world.GetClock().FrameCount(), 2u);
}

// done points at the caller's variable, which must live until the wait has ended.
FrameTask CoWaitThenNote(float seconds, bool* done) {
    co_await WaitSeconds{seconds};
    *done = true;
}

TEST_F(WorldTest, ALongFrameRunsAtMostTheCapOfFixedStepsAndDropsTheRestOfTheDebt) {
    world.CreateScene("Test");
    auto* recorder = SceneObject::Create("A")->AddComponent<Recorder>();
    bool waited = false;
    recorder->StartTask(CoWaitThenNote(0.3f, &waited));

    // A hitch: 1/3 s owes 16 steps of 0.02 s, the frame runs the cap of 5 (0.1 s of physics).
    world.Frame(1.0f / 3.0f);
    EXPECT_EQ(recorder->physicsSteps, Clock::MaxFixedStepsPerFrame);
    // The literal is checked beside the constant because the sums below are worked out for 5
    // steps; a changed cap fails here first.
    EXPECT_EQ(recorder->physicsSteps, 5);
    EXPECT_NEAR(world.GetClock().GameTime(), 1.0 / 3.0, 1e-6) << "the game clock keeps the whole frame";
    EXPECT_TRUE(waited) << "a 0.3 s wait ends in the 1/3 s frame, whatever physics ran";

    // The 11 steps beyond the cap were dropped: 1/3 - 5 * 0.02 = 0.2333 s leaves 0.0133 s
    // (a part of a step) owed, so a 0.01 s frame makes one step due (0.0233 s) and no more.
    world.Frame(0.01f);
    EXPECT_EQ(recorder->physicsSteps, 6);
    // The step before left 0.0033 s owed; with 0.02 s more that is 0.0233 s, one step again.
    world.Frame(0.02f);
    EXPECT_EQ(recorder->physicsSteps, 7) << "steady frames run one step each again";
    EXPECT_NEAR(world.GetClock().GameTime(), 1.0 / 3.0 + 0.03, 1e-6);
}

struct SceneOpsTest : WorldTest {
    QuiverTest::CodeSceneSource* source = nullptr;
    SceneOpsTest() {
        auto owned = std::make_unique<QuiverTest::CodeSceneSource>();
        // The plain pointer is taken before the move empties owned; from then on the world owns
        // the source.
        source = owned.get();
        source->Add("S", [](ObjectConstruction& construction, Scene& scene) {
            SceneObject* root = construction.Create("S", nullptr, &scene);
            root->AddComponent<Recorder>();
            construction.Create("Child", root, &scene)->AddComponent<Recorder>();
        });
        world.SetSceneSource(std::move(owned));
    }
};

TEST_F(SceneOpsTest, LoadsFinishAtAFrameBoundaryAndMayTakeSeveralFrames) {
    world.SetSceneOperationFrames(3);
    AsyncOperation op = world.LoadSceneAsync("S");
    ASSERT_TRUE(op.IsValid());
    world.Frame(0.1f);
    world.Frame(0.1f);
    // Two of the three frames have run; the scene must not show half built, so the count is still
    // 0.
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(world.SceneCount(), 0u);
    world.Frame(0.1f);
    EXPECT_TRUE(op.IsDone());
    ASSERT_EQ(world.SceneCount(), 1u);
    EXPECT_EQ(Calls()[0], "S.OnCreate") << "parents first, after the whole scene is built";
    EXPECT_EQ(Calls()[1], "Child.OnCreate");
}

TEST_F(SceneOpsTest, NameLookupsYieldTheEarliestLoadedSceneAndUnloadsTakeItFirst) {
    world.LoadSceneAsync("S");
    world.Frame(0.1f);
    Scene* first = &world.SceneAt(0);
    world.LoadSceneAsync("S");
    world.Frame(0.1f);
    ASSERT_EQ(world.SceneCount(), 2u);
    // Held by pointer, since the index moves: once the first scene is gone, the second is at index
    // 0. The pointer to the first must not be followed after that.
    Scene* second = &world.SceneAt(1);
    EXPECT_EQ(world.SceneByName("S"), first);
    world.UnloadSceneAsync("S");
    world.Frame(0.1f);
    ASSERT_EQ(world.SceneCount(), 1u);
    EXPECT_EQ(world.SceneByName("S"), second);
}

TEST_F(SceneOpsTest, ObjectsKeptAcrossScenesSurviveTheirSceneUnload) {
    world.LoadSceneAsync("S");
    world.Frame(0.1f);
    SceneObject* child = world.SceneAt(0).Root(0).Find("Child");
    ASSERT_NE(child, nullptr);
    Handle<SceneObject> kept(child);
    // Child leaves its parent and moves to the persistent scene, so unloading S no longer reaches
    // it; SceneCount leaves the persistent scene out.
    world.KeepAcrossScenes(*child);
    EXPECT_EQ(child->Parent(), nullptr);
    world.UnloadSceneAsync("S");
    world.Frame(0.1f);
    EXPECT_EQ(world.SceneCount(), 0u);
    EXPECT_TRUE(kept);
    EXPECT_EQ(&kept->GetScene(), &world.PersistentScene());
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "S.OnRemoved"), Calls().end());
}

// What a routine saw after each of its waits: the frame it went on in and the scenes loaded.
struct Seen {
    std::uint64_t frame;
    std::size_t scenes;
    bool operator==(const Seen& other) const { return frame == other.frame && scenes == other.scenes; }
};
// GoogleTest finds this through the namespace of its argument and uses it to print a mismatch in
// place of raw bytes.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "frame " << seen.frame << ", " << seen.scenes << " scenes";
}

// A free function taking pointers: parameters are copied into the coroutine's frame, while a
// lambda's captures would stay in the lambda object. The world and the list pointed to must
// outlive the routine.
FrameTask CoLoadUnloadThenWaitOnNothing(World* world, std::vector<Seen>* seen) {
    co_await world->LoadSceneAsync("S");
    seen->push_back({world->GetClock().FrameCount(), world->SceneCount()});
    co_await world->UnloadSceneAsync("S");
    seen->push_back({world->GetClock().FrameCount(), world->SceneCount()});
    co_await AsyncOperation{};
    seen->push_back({world->GetClock().FrameCount(), world->SceneCount()});
}

// Waits for one load before asking for the next, so ten loads need ten rounds of scene work and
// can't be served as a batch.
FrameTask CoLoadTimes(World* world, int times) {
    for (int i = 0; i < times; ++i) co_await world->LoadSceneAsync("S");
}

// Starts its routine in its first frame, from inside the frame as the game's scenes do.
class Asker : public Component {
public:
    // AddComponent runs OnCreate on the spot for an active object, before the caller could set
    // routine; the first frame comes later. An empty routine would throw here.
    void OnFirstFrame() override { StartTask(routine()); }
    std::function<FrameTask()> routine;
};

TEST_F(SceneOpsTest, ARoutineThatAsksForALoadAndAnUnloadGoesOnInTheFrameItAsked) {
    world.CreateScene("Main");
    std::vector<Seen> seen;
    SceneObject::Create("Asker")->AddComponent<Asker>()->routine = [&] {
        return CoLoadUnloadThenWaitOnNothing(&world, &seen);
    };
    world.Frame(0.1f);
    world.Frame(0.1f);
    // Main and S after the load, Main alone after the unload, both in frame 1; waiting on an
    // empty operation still lasts one frame.
    EXPECT_EQ(seen, (std::vector<Seen>{{1, 2}, {1, 1}, {2, 1}}));
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "S.OnCreate"), Calls().end());
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "S.OnRemoved"), Calls().end());
}

TEST_F(SceneOpsTest, ARoutineThatKeepsAskingFinishesTheRestAtTheNextFrames) {
    world.CreateScene("Main");
    SceneObject::Create("Asker")->AddComponent<Asker>()->routine = [&] { return CoLoadTimes(&world, 10); };
    world.Frame(0.1f);
    // Eight rounds in frame 1: Main and 8 loads of S.
    EXPECT_EQ(World::MaxSceneOperationRoundsPerFrame, 8);
    EXPECT_EQ(world.SceneCount(), 1u + 8u);
    // The two loads left over finish here, well within this frame's eight rounds.
    world.Frame(0.1f);
    EXPECT_EQ(world.SceneCount(), 1u + 10u);
}

TEST_F(SceneOpsTest, OnASlowDeviceARoutinesLoadFinishesFramesLater) {
    world.CreateScene("Main");
    world.SetSceneOperationFrames(2);
    std::vector<Seen> seen;
    SceneObject::Create("Asker")->AddComponent<Asker>()->routine = [&] {
        return CoLoadUnloadThenWaitOnNothing(&world, &seen);
    };
    // Six frames are just enough: 1 to ask, 3 loaded, 5 unloaded, 6 for the empty wait.
    for (int i = 0; i < 6; ++i) world.Frame(0.1f);
    // Asked in frame 1, loaded as frame 3 starts; the unload asked in 3 is done as 5 starts.
    EXPECT_EQ(seen, (std::vector<Seen>{{3, 2}, {5, 1}, {6, 1}}));
}

TEST_F(SceneOpsTest, UnknownScenesAreRefusedClearly) {
    QuiverTest::LogCapture log;
    // S is the one name added to the source, so all three calls fail: an invalid operation from
    // the two async ones, false from opening.
    EXPECT_FALSE(world.LoadSceneAsync("Nope").IsValid());
    EXPECT_FALSE(world.OpenScene("Nope"));
    EXPECT_FALSE(world.UnloadSceneAsync("Nope").IsValid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene 'Nope' is not in the scene list"));
}

}  // namespace
