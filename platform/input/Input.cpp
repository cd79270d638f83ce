#include "platform/input/Input.h"

#include <algorithm>

namespace Platform {

Input::Input() {
    // Room for a busy frame, so steady play never grows these.
    _touches.reserve(10);
    _queued.reserve(64);
    _applying.reserve(64);
    _deferred.reserve(MaxWaitingEvents);
    _changedThisFrame.reserve(10);
}

void Input::Queue(const PointerEvent& event) {
    _queued.push_back(event);
    if (_queueListener) _queueListener(event);
}

Touch* Input::FindTouch(int id) {
    for (auto& touch : _touches)
        if (touch.fingerId == id) return &touch;
    return nullptr;
}

void Input::BeginFrame() {
    // Fingers that ended last frame are gone; the rest hold still until an event says otherwise.
    _touches.erase(
        std::remove_if(_touches.begin(), _touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; }),
        _touches.end());
    for (auto& touch : _touches) touch.phase = TouchPhase::Stationary;
    _changedThisFrame.clear();
    _mouseChangedThisFrame = false;
    _mousePressed = false;
    _mouseReleased = false;

    // Deferred events from last frame go first, then the new ones, in arrival order.
    _applying.clear();
    _applying.insert(_applying.end(), _deferred.begin(), _deferred.end());
    _applying.insert(_applying.end(), _queued.begin(), _queued.end());
    _deferred.clear();
    _queued.clear();

    for (const auto& event : _applying) {
        // Once one event of a pointer waits, every later one of that pointer waits too, in order.
        if (IsDeferred(event)) {
            Defer(event);
            continue;
        }
        if (event.device == PointerEvent::Device::Finger)
            ApplyTouch(event);
        else
            ApplyMouse(event);
    }
}

void Input::Defer(const PointerEvent& event) {
    if (_deferred.size() < MaxWaitingEvents) {
        _deferred.push_back(event);
        return;
    }
    // A flood no player makes (a script or a stuck device); dropping keeps every frame's work
    // bounded, and any event order that follows is one the appliers accept. Input sits below the
    // log, so the world that owns it says so (DroppedEventCount).
    ++_droppedEvents;
}

bool Input::IsDeferred(const PointerEvent& event) const {
    for (const auto& waiting : _deferred)
        if (waiting.device == event.device && (event.device == PointerEvent::Device::Mouse || waiting.id == event.id))
            return true;
    return false;
}

void Input::ApplyTouch(const PointerEvent& event) {
    _hasTouchDevice = true;
    const bool changed =
        std::find(_changedThisFrame.begin(), _changedThisFrame.end(), event.id) != _changedThisFrame.end();
    Touch* touch = FindTouch(event.id);
    switch (event.action) {
        case PointerEvent::Action::Down:
            if (touch) {
                // A second press of a finger still held means its release was lost (a touch the
                // system cancelled, a window that lost focus): the old touch ends as cancelled,
                // now or, when it only began this frame, next frame, and the new press begins
                // the frame after, so each phase is reported in order.
                const bool held = touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Cancelled;
                if (held && !(changed && touch->phase == TouchPhase::Began)) {
                    touch->phase = TouchPhase::Cancelled;
                    if (!changed) _changedThisFrame.push_back(event.id);
                }
                Defer(event);
                return;
            }
            _touches.push_back(Touch{event.id, TouchPhase::Began, event.position});
            break;
        case PointerEvent::Action::Move:
            if (!touch) return;  // a move without a press is noise
            touch->position = event.position;
            if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
            break;
        case PointerEvent::Action::Up:
        case PointerEvent::Action::Cancel:
            if (!touch) return;
            if (changed && touch->phase == TouchPhase::Began) {
                Defer(event);
                return;
            }
            touch->position = event.position;
            touch->phase = event.action == PointerEvent::Action::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
            break;
    }
    if (!changed) _changedThisFrame.push_back(event.id);
}

void Input::ApplyMouse(const PointerEvent& event) {
    switch (event.action) {
        case PointerEvent::Action::Down:
            if (_mouseChangedThisFrame) {
                Defer(event);
                return;
            }
            _mouseHeld = true;
            _mousePressed = true;
            _mouseChangedThisFrame = true;
            break;
        case PointerEvent::Action::Move:
            break;
        case PointerEvent::Action::Up:
        case PointerEvent::Action::Cancel:
            if (!_mouseHeld) return;
            if (_mouseChangedThisFrame) {
                Defer(event);
                return;
            }
            _mouseHeld = false;
            _mouseReleased = true;
            _mouseChangedThisFrame = true;
            break;
    }
    _mousePosition = event.position;
}

}  // namespace Platform
