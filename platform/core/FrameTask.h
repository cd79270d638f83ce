#pragma once
// FrameTask: a resumable routine stepped by the engine once per frame.
//
//   FrameTask CoFadeOut() {
//       co_await WaitSeconds{0.2f};       // seconds of game time
//       co_await NextFrame{};             // the next frame
//       co_await CoOtherRoutine();        // a nested task on the same owner; resumes after it
//       co_await someSceneOperation;      // an AsyncOperation (an empty one lasts one frame)
//   }
//
// Component::StartTask runs the first step before it returns. Parameters of a FrameTask
// function must be taken by value: a reference would dangle after the first wait.

#include <cstdint>
#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Coroutine.h"

namespace Platform {

struct TaskRecord;

class [[nodiscard]] FrameTask {
public:
    struct promise_type {
        TaskRecord* record = nullptr;                 // the started task this frame belongs to
        Coro::coroutine_handle<promise_type> parent;  // the task waiting for this one, if nested

        FrameTask get_return_object() noexcept {
            return FrameTask(Coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        Coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Logs the failure and stops the whole task.
        void unhandled_exception() noexcept;
    };
    using Handle = Coro::coroutine_handle<promise_type>;

    FrameTask() = default;
    explicit FrameTask(Handle handle) : _handle(handle) {}
    FrameTask(FrameTask&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    FrameTask& operator=(FrameTask&& other) noexcept;
    ~FrameTask();

    // False for a default-constructed or moved-from task.
    bool IsValid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

    // Waiting on a nested task starts it on the same owner and resumes when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() const& noexcept { return NestedAwaiter{_handle}; }

private:
    Handle _handle;
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until at least this many seconds of game time have passed (and at least one frame).
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Waits for a scene operation; an empty operation lasts one frame.
struct OperationAwaiter {
    AsyncOperation operation;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};
inline OperationAwaiter operator co_await(AsyncOperation operation) noexcept { return {std::move(operation)}; }

// Refers to a started task; stopping through it is safe after the task has ended.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskRecord> record) : _record(std::move(record)), _set(true) {}
    // True once assigned from a start, even after the task has ended, until Reset.
    bool IsSet() const { return _set; }
    explicit operator bool() const { return _set; }
    // True while the task has steps left.
    bool IsRunning() const;
    // Empties the handle (the task goes on).
    void Reset() {
        _record.reset();
        _set = false;
    }
    friend bool operator==(const TaskHandle& a, const TaskHandle& b) {
        return !a._record.owner_before(b._record) && !b._record.owner_before(a._record) && a._set == b._set;
    }

private:
    friend class TaskScheduler;
    std::weak_ptr<TaskRecord> _record;
    bool _set = false;
};

}  // namespace Platform
