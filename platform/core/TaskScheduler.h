#pragma once
// Runs the FrameTasks of every component: starts them, steps them once per frame, stops them.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/FrameTask.h"
#include "platform/core/Object.h"

namespace Platform {

class Component;
class SceneObject;
class Clock;

// One started task: the outermost coroutine, the innermost one now waiting, and what it waits for.
struct TaskRecord {
    enum class Wait { None, NextFrame, Seconds, Operation, Until, Completion, Task };

    Component* owner = nullptr;
    Handle<Component> guard;  // when set, the task also ends once this component is destroyed
    bool guarded = false;
    const Clock* clock = nullptr;
    FrameTask::Handle root;
    FrameTask::Handle leaf;
    Wait wait = Wait::None;
    std::uint64_t resumeFrame = 0;
    double resumeTime = 0;
    AsyncOperation operation;
    bool (*until)(void*) = nullptr;  // Wait::Until: the predicate's test and its place in the frame
    void* untilContext = nullptr;
    std::weak_ptr<TaskRecord> awaitedTask;  // Wait::Task
    bool running = false;                   // a step is on the stack right now
    bool stopRequested = false;             // stop asked for while running; done when the step returns
    bool finished = false;

    ~TaskRecord();
};

class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& clock) : _clock(clock) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task's first step on behalf of owner and returns its handle.
    TaskHandle Start(Component& owner, FrameTask task, Component* guard = nullptr);
    // Stops the task; if it is mid-step, it stops when that step returns.
    void Stop(const TaskHandle& handle);
    // Stops every task owned by the component.
    void StopAll(const Component& owner);
    // Stops every task owned by any component of the object.
    void StopAllOnObject(const SceneObject& object);
    // Steps every task whose wait is over, in start order.
    void Step();
    // Steps, in start order, every task waiting for a scene operation that has just finished,
    // even in the frame it began waiting in; World calls it after finishing this frame's
    // operations. Waits on an empty operation still last one frame.
    void StepFinishedOperationWaits();
    // Stops everything (the world is shutting down).
    void StopEverything();
    // Tasks that have not ended.
    std::size_t RunningCount() const;

private:
    void Resume(TaskRecord& record);
    void StopRecord(TaskRecord& record);
    void Finish(TaskRecord& record);
    bool IsReady(TaskRecord& record);
    // Runs the records that existed when it began and pass the test, as Step does.
    template <class Test>
    void StepWhere(Test ready);
    // Tests a WaitUntil predicate; one that throws stops its task.
    bool PredicateHolds(TaskRecord& record);
    void Compact();

    const Clock& _clock;
    std::vector<std::shared_ptr<TaskRecord>> _records;
    bool _stepping = false;
    bool _needsCompaction = false;
};

}  // namespace Platform
