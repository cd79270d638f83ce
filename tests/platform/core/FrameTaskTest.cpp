/*
 * Runs coroutines as frame tasks in a world stepped by hand and checks when each part of their
 * bodies runs. The coroutines write to a Runner's trace as they go, and the tests compare that
 * trace after the start and after chosen frames, so both order and timing are pinned down. Where a
 * task should end early, Tracked::alive shows whether the locals in its coroutine frame were
 * destroyed, and the world's running count shows whether the task was dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FrameTask.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/platform/core/FrameTaskTestSupport.h"

using namespace Platform;

namespace {

using FrameTaskTestSupport::Runner;
using FrameTaskTestSupport::Tracked;

using FrameTaskTest = FrameTaskTestSupport::RunnerWorldFixture;

// The label is taken by value because the coroutine frame keeps its own copy of it. A reference to
// the caller's temporary would dangle after the first wait.
FrameTask CoMark(Runner* r, std::string label) {
    r->trace.push_back(label + ":start");
    co_await NextFrame{};
    r->trace.push_back(label + ":end");
}

TEST_F(FrameTaskTest, FirstStepRunsInsideStartAndTheRestOnTheNextFrame) {
    runner->StartTask(CoMark(runner, "a"));
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"a:start"}));
    world.Frame(0.1f);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"a:start", "a:end"}));
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

// resumedFrame is written only after the wait, so the int behind it must outlive the task.
FrameTask CoWait(Runner* r, float seconds, int* resumedFrame) {
    co_await WaitSeconds{seconds};
    *resumedFrame = static_cast<int>(World::Current().GetClock().FrameCount());
    r->trace.push_back("resumed");
}

TEST_F(FrameTaskTest, SecondsAreGameTimeAcrossIrregularFrames) {
    struct Case {
        float seconds;
        std::vector<float> frames;
        int expectedFrame;  // the frame in which the wait is over
    };
    const std::vector<Case> cases = {
        {1.0f, {0.3f, 0.5f, 0.1f, 0.4f, 0.1f}, 4},  // 0.3 0.8 0.9 1.3
        {1.0f, std::vector<float>(12, 0.1f), 10},   // exactly 1.0 after ten frames, despite float drift
        {0.5f, {0.05f, 2.0f, 0.1f, 0.1f}, 4},       // a stall counts 1/3 s: .05 .383 .483 .583
        {0.0f, {0.016f, 0.016f}, 1},                // zero seconds still lasts to the next frame
    };
    for (const auto& c : cases) {
        // A fresh world for each case starts the frame count anew, so expectedFrame counts from
        // the first entry of frames.
        World w;
        w.CreateScene("Case");
        auto* r = SceneObject::Create("R")->AddComponent<Runner>();
        // No frame has the number -1, so a wait that never ends fails the comparison below.
        int resumed = -1;
        r->StartTask(CoWait(r, c.seconds, &resumed));
        for (float dt : c.frames) w.Frame(dt);
        EXPECT_EQ(resumed, c.expectedFrame) << "wait of " << c.seconds;
    }
}

FrameTask CoInner(Runner* r) {
    r->trace.push_back("inner:start");
    co_await NextFrame{};
    r->trace.push_back("inner:end");
}
FrameTask CoMiddle(Runner* r) {
    r->trace.push_back("middle:start");
    co_await CoInner(r);
    r->trace.push_back("middle:end");
}
FrameTask CoOuter(Runner* r) {
    r->trace.push_back("outer:start");
    co_await CoMiddle(r);
    r->trace.push_back("outer:end");
}

TEST_F(FrameTaskTest, NestingThreeDeepResumesEachParentWhenItsChildEnds) {
    runner->StartTask(CoOuter(runner));
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"outer:start", "middle:start", "inner:start"}));
    // Only the innermost task waits for a frame. Its end lets both parents go on within the same
    // step, so three levels cost one frame, not three.
    world.Frame(0.1f);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"outer:start", "middle:start", "inner:start", "inner:end",
                                                       "middle:end", "outer:end"}));
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

FrameTask CoImmediate(Runner* r) {
    r->trace.push_back("immediate");
    // With no co_await in the body, this co_return is what makes the function a coroutine.
    co_return;
}
FrameTask CoUsesImmediate(Runner* r) {
    co_await CoImmediate(r);
    r->trace.push_back("after");
}

TEST_F(FrameTaskTest, ANestedTaskThatNeverWaitsLetsTheParentGoOnInTheSameStep) {
    runner->StartTask(CoUsesImmediate(runner));
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"immediate", "after"}));
}

FrameTask CoHoldsTracked(Runner* r, std::string label) {
    Tracked guard;
    r->trace.push_back(label + ":start");
    // Ten seconds are about 100 frames of 0.1 s. Tests that run 200 frames afterwards go well past
    // that, so a task wrongly left alive would have written its end label.
    co_await WaitSeconds{10};
    r->trace.push_back(label + ":end");
}
FrameTask CoParentOfTracked(Runner* r) {
    Tracked guard;
    co_await CoHoldsTracked(r, "child");
    r->trace.push_back("parent:end");
}

TEST_F(FrameTaskTest, StoppingAParentStopsItsNestedChildAndRunsDestructors) {
    TaskHandle handle = runner->StartTask(CoParentOfTracked(runner));
    // One guard is the parent's and one the child's: the first step runs through the parent into
    // the child, up to the child's wait.
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_TRUE(handle.IsRunning());
    runner->StopTask(handle);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_FALSE(handle.IsRunning());
    // A handle stays set after its task has ended; only IsRunning tells the two states apart.
    EXPECT_TRUE(handle.IsSet());
    Frames(200);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"child:start"}));
    runner->StopTask(handle);  // stopping a finished task is harmless
}

TEST_F(FrameTaskTest, DestroyingTheOwnerMidWaitNeverResumesAndLeaksNothing) {
    // The raw runner pointer dangles once the object is destroyed, so the test asks this handle
    // whether the component is gone.
    Handle<Runner> owner(runner);
    runner->StartTask(CoParentOfTracked(runner));
    world.Frame(0.1f);
    SceneObject::Destroy(object);
    EXPECT_EQ(Tracked::alive, 2) << "destruction waits for the end of the frame";
    world.Frame(0.1f);
    EXPECT_FALSE(owner);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
    // No expectation follows, because the trace went with the Runner. A task resumed here would
    // write through a dangling pointer.
    Frames(200);
}

TEST_F(FrameTaskTest, DeactivatingTheObjectOrAParentStopsTasksForGood) {
    SceneObject* child = SceneObject::Create("Child", object);
    auto* childRunner = child->AddComponent<Runner>();
    runner->StartTask(CoHoldsTracked(runner, "own"));
    childRunner->StartTask(CoHoldsTracked(childRunner, "child"));
    EXPECT_EQ(world.Tasks().RunningCount(), 2u);
    object->SetActive(false);
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
    // Activating again comes before the long run of frames, to show that the tasks were ended and
    // not merely paused.
    object->SetActive(true);
    Frames(200);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"own:start"}));
    EXPECT_EQ(childRunner->trace, (std::vector<std::string>{"child:start"}));
}

TEST_F(FrameTaskTest, StartingOnAnInactiveObjectIsRefused) {
    object->SetActive(false);
    // CoMark is called before StartTask can refuse it, so the empty trace also shows that the call
    // alone runs none of the body.
    TaskHandle handle = runner->StartTask(CoMark(runner, "x"));
    EXPECT_FALSE(handle.IsSet());
    EXPECT_TRUE(runner->trace.empty());
}

FrameTask CoStopsItself(Runner* r, SceneObject* object) {
    r->trace.push_back("before");
    object->SetActive(false);
    r->trace.push_back("same step goes on to its wait");
    co_await NextFrame{};
    r->trace.push_back("never");
}

TEST_F(FrameTaskTest, ATaskThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    runner->StartTask(CoStopsItself(runner, object));
    // The object is active again before any frame runs, so the task ends because of the earlier
    // deactivation, not because the object is inactive when its turn comes.
    object->SetActive(true);
    Frames(3);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"before", "same step goes on to its wait"}));
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(FrameTaskTest, StopAllTasksEndsOnlyThatComponentsTasks) {
    // The second Runner sits on the same object, so the one task left at the end shows that
    // stopping goes by component, not by object.
    auto* other = object->AddComponent<Runner>();
    runner->StartTask(CoHoldsTracked(runner, "a"));
    runner->StartTask(CoHoldsTracked(runner, "b"));
    other->StartTask(CoHoldsTracked(other, "c"));
    runner->StopAllTasks();
    EXPECT_EQ(world.Tasks().RunningCount(), 1u);
}

// The coroutine holds its own copy of op, yet completing the caller's copy ends the wait: copies
// share one state.
FrameTask CoWaitOperation(Runner* r, AsyncOperation op) {
    co_await op;
    r->trace.push_back("done");
}

TEST_F(FrameTaskTest, WaitingOnAnEmptyOperationLastsOneFrame) {
    runner->StartTask(CoWaitOperation(runner, AsyncOperation{}));
    EXPECT_TRUE(runner->trace.empty());
    world.Frame(0.1f);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"done"}));
}

TEST_F(FrameTaskTest, WaitingOnAnOperationEndsInTheFrameItCompletes) {
    AsyncOperation op = AsyncOperation::Begin();
    runner->StartTask(CoWaitOperation(runner, op));
    Frames(3);
    EXPECT_TRUE(runner->trace.empty());
    op.Complete();
    world.Frame(0.1f);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"done"}));
}

FrameTask CoStartsAnother(Runner* r) {
    r->trace.push_back("first");
    // Started but not awaited, the second task is independent: this call returns once that task
    // reaches its first wait, and the first does not wait for its end.
    r->StartTask(CoMark(r, "second"));
    co_await NextFrame{};
    r->trace.push_back("first:end");
}

TEST_F(FrameTaskTest, ATaskStartedDuringAStepRunsItsFirstStepAtOnceAndWaitsForTheNextFrame) {
    runner->StartTask(CoStartsAnother(runner));
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"first", "second:start"}));
    world.Frame(0.1f);
    // The second task reached its wait earlier, yet the first ends before it: within a frame,
    // these tasks are stepped in the order they were started.
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"first", "second:start", "first:end", "second:end"}));
}

}  // namespace
