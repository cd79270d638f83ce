// The waits that end on something other than time: a predicate, a Completion, another task; and
// restarting a routine.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FrameTask.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/platform/core/FrameTaskTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

using FrameTaskTestSupport::Runner;
using FrameTaskTestSupport::Tracked;

using FrameTaskWaitsTest = FrameTaskTestSupport::RunnerWorldFixture;

// --- WaitUntil ---

FrameTask CoUntilFrame(Runner* r, int trueFrom, int* tests, int* resumedFrame) {
    co_await WaitUntil{[=] {
        ++*tests;
        return static_cast<int>(World::Current().GetClock().FrameCount()) >= trueFrom;
    }};
    *resumedFrame = static_cast<int>(World::Current().GetClock().FrameCount());
    r->trace.push_back("resumed");
}

TEST_F(FrameTaskWaitsTest, WaitUntilResumesInTheFirstFrameItHoldsAndLastsAtLeastOneFrame) {
    struct Case {
        int trueFrom;       // the first frame count at which the predicate holds
        int expectedFrame;  // the frame in which the task resumes
        int expectedTests;  // how often the predicate ran: once per frame, from frame 1
    };
    const std::vector<Case> cases = {
        {0, 1, 1},  // true at once: still waits for the next frame, like WaitSeconds{0}
        {1, 1, 1},  // true in the first frame
        {4, 4, 4},  // tested in frames 1, 2, 3 (false) and 4 (true)
    };
    for (const auto& c : cases) {
        World w;
        w.CreateScene("Case");
        auto* r = SceneObject::Create("R")->AddComponent<Runner>();
        int tests = 0, resumed = -1;
        r->StartTask(CoUntilFrame(r, c.trueFrom, &tests, &resumed));
        EXPECT_TRUE(r->trace.empty()) << "true from " << c.trueFrom;
        for (int i = 0; i < 6; ++i) w.Frame(0.1f);
        EXPECT_EQ(resumed, c.expectedFrame) << "true from " << c.trueFrom;
        EXPECT_EQ(tests, c.expectedTests) << "true from " << c.trueFrom;
    }
}

FrameTask CoUntilThrows(Runner* r) {
    Tracked guard;
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("no target"); }};
    r->trace.push_back("never");
}

TEST_F(FrameTaskWaitsTest, APredicateThatThrowsStopsItsTaskWithAnError) {
    QuiverTest::LogCapture log;
    runner->StartTask(CoUntilThrows(runner));
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no target"));
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_TRUE(runner->trace.empty());
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

FrameTask CoUntilNever(Runner* r, int* tests) {
    Tracked guard;
    co_await WaitUntil{[=] { return ++*tests < 0; }};
    r->trace.push_back("never");
}

TEST_F(FrameTaskWaitsTest, APredicateIsNeverTestedAgainOnceItsOwnerIsDestroyed) {
    int tests = 0;
    runner->StartTask(CoUntilNever(runner, &tests));
    Frames(2);
    EXPECT_EQ(tests, 2);
    SceneObject::Destroy(object);
    world.Frame(0.1f);  // the last frame the task is stepped in; destruction comes at its end
    EXPECT_EQ(Tracked::alive, 0);
    Frames(5);
    EXPECT_EQ(tests, 3);
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

// --- Completion ---

FrameTask CoAwaitCompletion(Runner* r, const Completion* done, std::string label) {
    Tracked guard;
    r->trace.push_back(label + ":waiting");
    co_await *done;
    r->trace.push_back(label + ":resumed");
}

TEST_F(FrameTaskWaitsTest, ACompletionFiredBeforeTheAwaitGoesStraightOn) {
    Completion done;
    Callback completer = done.Completer();
    completer();
    EXPECT_TRUE(done.IsComplete());
    runner->StartTask(CoAwaitCompletion(runner, &done, "a"));
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"a:waiting", "a:resumed"}));
}

TEST_F(FrameTaskWaitsTest, ACompletionFiredWhileWaitingResumesAtTheNextTaskStepOnly) {
    Completion done;
    Callback completer = done.Completer();
    runner->StartTask(CoAwaitCompletion(runner, &done, "a"));
    Frames(3);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"a:waiting"}));
    completer();
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"a:waiting"})) << "never inside the completer's call";
    completer();  // a second call changes nothing
    world.Frame(0.1f);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"a:waiting", "a:resumed"}));
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(FrameTaskWaitsTest, EveryTaskWaitingOnOneCompletionResumes) {
    Completion done;
    auto* other = object->AddComponent<Runner>();
    runner->StartTask(CoAwaitCompletion(runner, &done, "a"));
    other->StartTask(CoAwaitCompletion(other, &done, "b"));
    done.Complete();
    world.Frame(0.1f);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"a:waiting", "a:resumed"}));
    EXPECT_EQ(other->trace, (std::vector<std::string>{"b:waiting", "b:resumed"}));
}

FrameTask CoOwnsCompletion(Runner* r, Callback* completerOut) {
    Tracked guard;
    Completion done;
    *completerOut = done.Completer();
    co_await done;
    r->trace.push_back("never");
}

TEST_F(FrameTaskWaitsTest, ACompletionNeverFiredDiesWithItsOwnerAndALateCompleterDoesNothing) {
    Handle<Runner> owner(runner);
    Callback completer;
    runner->StartTask(CoOwnsCompletion(runner, &completer));
    Frames(2);
    EXPECT_EQ(Tracked::alive, 1);
    SceneObject::Destroy(object);
    world.Frame(0.1f);
    EXPECT_FALSE(owner);
    EXPECT_EQ(Tracked::alive, 0) << "the coroutine's frame, with the Completion in it, is gone";
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
    completer();  // stored by someone else (a fader), fired late: touches nothing that is gone
    Frames(3);
}

TEST_F(FrameTaskWaitsTest, StoppingATaskThatWaitsOnAnOutlivingCompletionTakesItOffTheList) {
    auto done = std::make_unique<Completion>();
    TaskHandle handle = runner->StartTask(CoAwaitCompletion(runner, done.get(), "a"));
    Callback completer = done->Completer();
    runner->StopTask(handle);
    EXPECT_EQ(Tracked::alive, 0);
    completer();  // the stopped task's record must not be touched
    done.reset();
    completer();  // nor does anything happen once the Completion itself is gone
    Frames(2);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"a:waiting"}));
}

// --- Waiting on a TaskHandle ---

FrameTask CoFrames(Runner* r, std::string label, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    r->trace.push_back(label + ":end");
}

FrameTask CoAwaitTask(Runner* r, TaskHandle handle, int* resumedFrame) {
    co_await handle;
    *resumedFrame = static_cast<int>(World::Current().GetClock().FrameCount());
    r->trace.push_back("joined");
}

TEST_F(FrameTaskWaitsTest, AwaitingATaskResumesAtTheFirstTaskStepAfterItEnds) {
    struct Case {
        int targetFrames;   // frames the awaited task waits before it ends
        bool waiterFirst;   // the waiter was started before the task it waits on
        int expectedFrame;  // 0: resumed inside the start, before any frame
    };
    const std::vector<Case> cases = {
        {2, false, 2},  // ends in frame 2's step; the waiter steps after it in the same pass
        {2, true, 3},   // the waiter is stepped first in frame 2, sees it running, resumes in 3
        {0, false, 0},  // already ended when the waiter starts: no wait at all
    };
    for (const auto& c : cases) {
        World w;
        w.CreateScene("Case");
        auto* r = SceneObject::Create("R")->AddComponent<Runner>();
        int resumed = -1;
        if (c.waiterFirst) {
            // The waiter goes first in step order by waiting on a task started later, through a
            // handle filled in after it starts.
            TaskHandle slot;
            auto waiterTask = [](Runner* runner, TaskHandle* target, int* out) -> FrameTask {
                co_await NextFrame{};  // let the target start after this
                co_await *target;
                *out = static_cast<int>(World::Current().GetClock().FrameCount());
                runner->trace.push_back("joined");
            };
            r->StartTask(waiterTask(r, &slot, &resumed));
            slot = r->StartTask(CoFrames(r, "t", c.targetFrames));
            for (int i = 0; i < 5; ++i) w.Frame(0.1f);
        } else {
            TaskHandle target = r->StartTask(CoFrames(r, "t", c.targetFrames));
            r->StartTask(CoAwaitTask(r, target, &resumed));
            for (int i = 0; i < 5; ++i) w.Frame(0.1f);
        }
        EXPECT_EQ(resumed, c.expectedFrame) << c.targetFrames << (c.waiterFirst ? " waiter first" : "");
        EXPECT_EQ(r->trace, (std::vector<std::string>{"t:end", "joined"}));
    }
}

TEST_F(FrameTaskWaitsTest, AnEmptyHandleAndAStoppedTaskDoNotHoldTheWaiter) {
    int resumed = -1;
    runner->StartTask(CoAwaitTask(runner, TaskHandle{}, &resumed));
    EXPECT_EQ(resumed, 0) << "an empty handle: no wait";

    TaskHandle target = runner->StartTask(CoFrames(runner, "t", 100));
    resumed = -1;
    runner->StartTask(CoAwaitTask(runner, target, &resumed));
    Frames(2);
    EXPECT_EQ(resumed, -1);
    runner->StopTask(target);
    world.Frame(0.1f);
    EXPECT_EQ(resumed, 3) << "a stopped task has ended too";
}

FrameTask CoAwaitsItself(Runner* r, TaskHandle* self) {
    co_await NextFrame{};
    co_await *self;
    r->trace.push_back("went on");
}

TEST_F(FrameTaskWaitsTest, ATaskWaitingOnItsOwnHandleLogsAndGoesOn) {
    QuiverTest::LogCapture log;
    TaskHandle self;
    self = runner->StartTask(CoAwaitsItself(runner, &self));
    world.Frame(0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot wait for its own end"));
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"went on"}));
}

// --- RestartTask ---

FrameTask CoHolds(Runner* r, std::string label) {
    Tracked guard;
    r->trace.push_back(label + ":start");
    co_await WaitSeconds{10};
    r->trace.push_back(label + ":end");
}

TEST_F(FrameTaskWaitsTest, RestartStopsTheRunningRoutineBeforeStartingItAfresh) {
    TaskHandle handle;
    runner->RestartTask(handle, CoHolds(runner, "first"));  // an empty handle: only starts
    EXPECT_TRUE(handle.IsRunning());
    const TaskHandle first = handle;
    Frames(2);
    runner->RestartTask(handle, CoHolds(runner, "second"));
    EXPECT_EQ(Tracked::alive, 1) << "the first routine's frame is gone";
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_FALSE(handle == first);
    Frames(200);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"first:start", "second:start", "second:end"}));

    // Restarting after the routine ended just starts it again.
    runner->RestartTask(handle, CoHolds(runner, "third"));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(world.Tasks().RunningCount(), 1u);
}

}  // namespace
