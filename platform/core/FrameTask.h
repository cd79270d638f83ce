#pragma once
// FrameTask: a resumable routine stepped by the engine once per frame.
//
//   FrameTask CoFadeOut() {
//       co_await WaitSeconds{0.2f};       // seconds of game time
//       co_await NextFrame{};             // the next frame
//       co_await CoOtherRoutine();        // a nested task on the same owner; resumes after it
//       co_await someSceneOperation;      // an AsyncOperation (an empty one lasts one frame)
//       co_await WaitUntil{[this] { return _arrows == 0; }};  // tested once per frame
//
//       Completion faded;                 // a wait that a Callback ends
//       fader->Show(faded.Completer());
//       co_await faded;                   // goes straight on if the fade already ended
//
//       co_await _otherTask;              // a started task's TaskHandle; resumes when it ends
//   }
//
//   RestartTask(_coFlash, CoFlash());     // stops the routine in _coFlash, starts it afresh
//
// Component::StartTask runs the first step before it returns. Parameters of a FrameTask
// function must be taken by value: a reference would dangle after the first wait.
// Waiting allocates nothing per frame: each wait keeps what it needs in the coroutine's frame.
// Starting allocates nothing either once a routine of that frame size has run and ended: frames
// and task records come from recycled blocks (TaskFramePool).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Callback.h"
#include "platform/core/Coroutine.h"
#include "platform/core/TaskFramePool.h"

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

        // A frame comes from blocks kept for reuse (TaskFramePool), so restarting a routine that
        // has run before takes nothing from the heap.
        static void* operator new(std::size_t size) { return TaskFramePool::Allocate(size); }
        // Gives the frame's block back to the pool; the size is the one it was made with.
        static void operator delete(void* frame, std::size_t size) noexcept { TaskFramePool::Free(frame, size); }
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

// Waits for a scene operation; an empty operation lasts one frame. One asked for in this frame
// finishes after the frame's task step, and the task goes on then, in the same frame (World).
struct OperationAwaiter {
    AsyncOperation operation;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};
inline OperationAwaiter operator co_await(AsyncOperation operation) noexcept { return {std::move(operation)}; }

namespace TaskWaits {
// Suspends the task until test(context) returns true at a frame's task step; the test's
// context lives in the waiting coroutine's frame.
void SuspendUntil(FrameTask::Handle handle, bool (*test)(void*), void* context) noexcept;
}  // namespace TaskWaits

// Waits until the predicate returns true. It is tested at every frame's task step from the next
// frame on, so like WaitSeconds{0} and an empty operation it lasts at least one frame even when
// it is already true; the task then resumes in the first step where it holds. The predicate is
// kept inside the coroutine (no allocation); a predicate that throws stops the task with an error.
//   co_await WaitUntil{[this] { return _target.IsDead(); }};
template <class Predicate>
struct WaitUntil {
    Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle handle) noexcept { TaskWaits::SuspendUntil(handle, &Holds, &predicate); }
    void await_resume() const noexcept {}

    static bool Holds(void* predicate) { return static_cast<bool>((*static_cast<Predicate*>(predicate))()); }
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// A wait that a Callback ends: hand Completer() to whatever calls back when its work is done
// (a fade, the throw's release) and co_await the completion.
//   Completion faded;
//   fader->Show(faded.Completer());
//   co_await faded;
// Awaiting a completion that has already completed goes straight on, without waiting. Otherwise
// the task resumes at the first task step after the completer is called (never inside the call,
// and never in the step it began waiting in). A completer may be called any number of times, late
// or never: once the Completion and every task waiting on it are gone it does nothing. Several
// tasks may wait on one completion; each resumes.
class Completion {
public:
    Completion();
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;

    // An action that completes this; it shares the state, so it may outlive the Completion.
    Callback Completer() const;
    // Completes at once (what calling a completer does); later calls change nothing.
    void Complete() const;
    // True once completed.
    bool IsComplete() const;

    struct State;
    // Waiting on a completion: no suspension when it has completed already.
    struct Awaiter {
        std::shared_ptr<State> state;
        TaskRecord* waiting = nullptr;  // the task suspended here, if any
        explicit Awaiter(std::shared_ptr<State> s) noexcept : state(std::move(s)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        // Takes the task off the waiting list when its frame is destroyed mid-wait.
        ~Awaiter();
        bool await_ready() const noexcept;
        void await_suspend(FrameTask::Handle handle);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{_state}; }

private:
    std::shared_ptr<State> _state;
};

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

    // Waiting on a started task: resumes at the first task step after that task has ended
    // (stopped or finished). An empty handle or a task that has ended goes straight on; a task
    // that waits on its own handle logs an error and goes straight on.
    struct Awaiter {
        std::weak_ptr<TaskRecord> record;
        bool await_ready() const noexcept;
        bool await_suspend(FrameTask::Handle handle) const noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{_record}; }

private:
    friend class TaskScheduler;
    std::weak_ptr<TaskRecord> _record;
    bool _set = false;
};

}  // namespace Platform
