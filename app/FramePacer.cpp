#include "app/FramePacer.h"

namespace QuiverApp {

FramePacer::Turn FramePacer::Next(double now, bool paused) {
    if (paused) {
        if (_state == State::PauseDelivered) return {};
        _state = State::PauseDelivered;
        return {true, 0.0f, false};
    }
    // After the start or a pause the time since the last frame means nothing to the game.
    const float delta = _state == State::Running ? static_cast<float>(now - _last) : NormalFrame;
    _state = State::Running;
    _last = now;
    return {true, delta, true};
}

}  // namespace QuiverApp
