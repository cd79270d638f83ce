#include "platform/core/FrameTask.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/TaskScheduler.h"

namespace Platform {

void FrameTask::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("FrameTask stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("FrameTask stopped by an unknown exception");
    }
    if (record) record->stopRequested = true;
}

FrameTask& FrameTask::operator=(FrameTask&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

FrameTask::~FrameTask() {
    // A nested task's frame is owned by this object inside its parent's frame, so destroying the
    // parent destroys every task nested in it.
    if (_handle) _handle.destroy();
}

bool FrameTask::NestedAwaiter::await_suspend(Handle parent) noexcept {
    TaskRecord* record = parent.promise().record;
    if (record->stopRequested) return true;
    child.promise().record = record;
    child.promise().parent = parent;
    record->leaf = child;
    record->wait = TaskRecord::Wait::None;
    child.resume();
    if (record->stopRequested) return true;
    if (child.done()) {
        // The nested task ended within its first step: the parent goes straight on.
        record->leaf = parent;
        return false;
    }
    return true;
}

void NextFrame::await_suspend(FrameTask::Handle handle) const noexcept {
    TaskRecord* record = handle.promise().record;
    record->leaf = handle;
    record->wait = TaskRecord::Wait::NextFrame;
    record->resumeFrame = record->clock->FrameCount() + 1;
}

void WaitSeconds::await_suspend(FrameTask::Handle handle) const noexcept {
    TaskRecord* record = handle.promise().record;
    record->leaf = handle;
    record->wait = TaskRecord::Wait::Seconds;
    record->resumeFrame = record->clock->FrameCount() + 1;
    record->resumeTime = record->clock->GameTime() + static_cast<double>(seconds);
}

void OperationAwaiter::await_suspend(FrameTask::Handle handle) const noexcept {
    TaskRecord* record = handle.promise().record;
    record->leaf = handle;
    record->wait = TaskRecord::Wait::Operation;
    record->resumeFrame = record->clock->FrameCount() + 1;
    record->operation = operation;
}

namespace TaskWaits {
void SuspendUntil(FrameTask::Handle handle, bool (*test)(void*), void* context) noexcept {
    TaskRecord* record = handle.promise().record;
    record->leaf = handle;
    record->wait = TaskRecord::Wait::Until;
    record->resumeFrame = record->clock->FrameCount() + 1;
    record->until = test;
    record->untilContext = context;
}
}  // namespace TaskWaits

struct Completion::State {
    bool complete = false;
    std::vector<TaskRecord*> waiting;  // records of the tasks suspended on this completion
};

Completion::Completion() : _state(std::make_shared<State>()) {}

Callback Completion::Completer() const {
    return [state = _state] {
        if (state->complete) return;
        state->complete = true;
        // The wait becomes an ordinary ready one; the scheduler resumes it at its next step.
        for (TaskRecord* record : state->waiting) record->wait = TaskRecord::Wait::None;
        state->waiting.clear();
    };
}

void Completion::Complete() const { Completer()(); }

bool Completion::IsComplete() const { return _state->complete; }

Completion::Awaiter::~Awaiter() {
    if (!waiting) return;
    // Still listed only when the task's frame is destroyed mid-wait (stopped, owner destroyed).
    auto& list = state->waiting;
    TaskRecord* record = waiting;
    list.erase(std::remove(list.begin(), list.end(), record), list.end());
}

bool Completion::Awaiter::await_ready() const noexcept { return state->complete; }

void Completion::Awaiter::await_suspend(FrameTask::Handle handle) {
    TaskRecord* record = handle.promise().record;
    record->leaf = handle;
    record->wait = TaskRecord::Wait::Completion;
    // Resuming is for the next frame's step at the earliest, as for every other wait.
    record->resumeFrame = record->clock->FrameCount() + 1;
    waiting = record;
    state->waiting.push_back(record);
}

bool TaskHandle::Awaiter::await_ready() const noexcept {
    const auto target = record.lock();
    return !target || target->finished;
}

bool TaskHandle::Awaiter::await_suspend(FrameTask::Handle handle) const noexcept {
    TaskRecord* own = handle.promise().record;
    if (record.lock().get() == own) {
        Log::Error("a FrameTask cannot wait for its own end; it goes on without waiting");
        return false;
    }
    own->leaf = handle;
    own->wait = TaskRecord::Wait::Task;
    own->resumeFrame = own->clock->FrameCount() + 1;
    own->awaitedTask = record;
    return true;
}

bool TaskHandle::IsRunning() const {
    const auto record = _record.lock();
    return record && !record->finished;
}

}  // namespace Platform
