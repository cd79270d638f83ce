#include "platform/core/FrameTask.h"

#include <exception>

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

bool TaskHandle::IsRunning() const {
    const auto record = _record.lock();
    return record && !record->finished;
}

}  // namespace Platform
