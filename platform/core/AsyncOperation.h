#pragma once
// A scene load or unload in progress. A FrameTask can wait for it; waiting on an empty one lasts
// one frame.

#include <memory>

namespace Platform {

class AsyncOperation {
public:
    // An empty operation: nothing to wait for.
    AsyncOperation() = default;
    // A new operation that is not done yet.
    static AsyncOperation Begin() {
        AsyncOperation op;
        op._state = std::make_shared<State>();
        return op;
    }

    // False for an empty operation.
    bool IsValid() const { return _state != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // True once the engine has finished the work (an empty operation counts as done).
    bool IsDone() const { return !_state || _state->done; }
    // Marks the work finished; only the engine calls it.
    void Complete() const {
        if (_state) _state->done = true;
    }

private:
    struct State {
        bool done = false;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Platform
