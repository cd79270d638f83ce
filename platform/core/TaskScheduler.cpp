#include "platform/core/TaskScheduler.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TaskFramePool.h"

namespace Platform {
namespace {
// Sums of frame times drift in the last bits; a wait of 1 s over ten 0.1 s frames must end on
// the tenth.
constexpr double TimeTolerance = 1e-6;
}  // namespace

TaskRecord::~TaskRecord() {
    if (root) root.destroy();
}

TaskScheduler::~TaskScheduler() { StopEverything(); }

TaskHandle TaskScheduler::Start(Component& owner, FrameTask task, Component* guard) {
    FrameTask::Handle handle = task.Release();
    if (!handle) return {};
    // From the frame pool, like the frame itself: a restart takes nothing from the heap.
    auto record = std::allocate_shared<TaskRecord>(TaskFramePool::Allocator<TaskRecord>{});
    record->owner = &owner;
    record->guard = guard;
    record->guarded = guard != nullptr;
    record->clock = &_clock;
    record->root = handle;
    record->leaf = handle;
    handle.promise().record = record.get();
    _records.push_back(record);
    TaskHandle result{record};
    Resume(*record);
    Compact();
    return result;
}

void TaskScheduler::Resume(TaskRecord& record) {
    record.running = true;
    record.wait = TaskRecord::Wait::None;
    record.operation = {};
    record.until = nullptr;
    record.untilContext = nullptr;
    record.awaitedTask.reset();
    record.leaf.resume();
    // A nested task that ended hands control back to the one waiting for it, in the same step.
    while (!record.stopRequested && record.leaf.done() && record.leaf.promise().parent) {
        record.leaf = record.leaf.promise().parent;
        record.leaf.resume();
    }
    record.running = false;
    if (record.stopRequested || record.root.done()) Finish(record);
}

void TaskScheduler::Finish(TaskRecord& record) {
    record.finished = true;
    _needsCompaction = true;
    record.stopRequested = false;
    if (record.root) {
        FrameTask::Handle root = record.root;
        record.root = {};
        record.leaf = {};
        root.destroy();
    }
}

void TaskScheduler::StopRecord(TaskRecord& record) {
    if (record.finished) return;
    _needsCompaction = true;
    if (record.running) {
        record.stopRequested = true;
        return;
    }
    Finish(record);
}

void TaskScheduler::Stop(const TaskHandle& handle) {
    if (auto record = handle._record.lock()) StopRecord(*record);
    if (!_stepping) Compact();
}

void TaskScheduler::StopAll(const Component& owner) {
    // Destroying a coroutine frame runs destructors that may start or stop other tasks, so walk
    // by index and re-read the size.
    for (std::size_t i = 0; i < _records.size(); ++i) {
        TaskRecord& record = *_records[i];
        if (record.owner == &owner) StopRecord(record);
    }
    if (!_stepping) Compact();
}

void TaskScheduler::StopAllOnObject(const SceneObject& object) {
    for (std::size_t i = 0; i < _records.size(); ++i) {
        TaskRecord& record = *_records[i];
        if (!record.finished && &record.owner->GetSceneObject() == &object) StopRecord(record);
    }
    if (!_stepping) Compact();
}

void TaskScheduler::StopEverything() {
    for (std::size_t i = 0; i < _records.size(); ++i) StopRecord(*_records[i]);
    Compact();
}

bool TaskScheduler::IsReady(TaskRecord& record) {
    if (_clock.FrameCount() < record.resumeFrame) return false;
    switch (record.wait) {
        case TaskRecord::Wait::None:
        case TaskRecord::Wait::NextFrame:
            return true;
        case TaskRecord::Wait::Seconds:
            return _clock.GameTime() + TimeTolerance >= record.resumeTime;
        case TaskRecord::Wait::Operation:
            return record.operation.IsDone();
        case TaskRecord::Wait::Until:
            return PredicateHolds(record);
        case TaskRecord::Wait::Completion:
            return false;  // the completer makes the wait None; nothing to test here
        case TaskRecord::Wait::Task: {
            const auto awaited = record.awaitedTask.lock();
            return !awaited || awaited->finished;
        }
    }
    return true;
}

bool TaskScheduler::PredicateHolds(TaskRecord& record) {
    try {
        return record.until(record.untilContext);
    } catch (const std::exception& e) {
        Log::Errorf("FrameTask stopped: its WaitUntil predicate threw: {}", e.what());
    } catch (...) {
        Log::Error("FrameTask stopped: its WaitUntil predicate threw");
    }
    StopRecord(record);
    return false;
}

template <class Test>
void TaskScheduler::StepWhere(Test ready) {
    _stepping = true;
    // Tasks started during this pass wait at least until the next frame, so the pass covers only
    // what existed when it began.
    const std::size_t count = _records.size();
    for (std::size_t i = 0; i < count; ++i) {
        TaskRecord* record = _records[i].get();
        if (record->finished || record->running) continue;
        if (record->guarded && (!record->guard || record->guard->IsDestroyRequested())) {
            // The component the routine works on is gone: resuming it would touch freed memory.
            StopRecord(*record);
            continue;
        }
        if (!ready(*record)) continue;
        Resume(*record);
    }
    _stepping = false;
    Compact();
}

void TaskScheduler::Step() {
    StepWhere([this](TaskRecord& record) { return IsReady(record); });
}

void TaskScheduler::StepFinishedOperationWaits() {
    StepWhere([](const TaskRecord& record) {
        return record.wait == TaskRecord::Wait::Operation && record.operation.IsValid() && record.operation.IsDone();
    });
}

void TaskScheduler::Compact() {
    if (!_needsCompaction || _stepping) return;
    _needsCompaction = false;
    _records.erase(std::remove_if(_records.begin(), _records.end(),
                                  [](const std::shared_ptr<TaskRecord>& r) { return r->finished; }),
                   _records.end());
}

std::size_t TaskScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(_records.begin(), _records.end(),
                                                  [](const std::shared_ptr<TaskRecord>& r) { return !r->finished; }));
}

}  // namespace Platform
