#pragma once
// Touches and the mouse as the game sees them in one frame, built from raw pointer events that
// the window or an input script queues. Positions are pixels with the origin at the bottom left.

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace Platform {

// The input module sits below core, so it names its one vector type itself: the same type as
// platform/core/Math.h's Vec2.
using Vec2 = glm::vec2;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen in this frame.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
};

// A raw event from the window or a script.
struct PointerEvent {
    enum class Device { Finger, Mouse };
    enum class Action { Down, Move, Up, Cancel };
    Device device = Device::Mouse;
    Action action = Action::Down;
    int id = 0;  // finger id; ignored for the mouse (its primary button)
    Vec2 position{0, 0};
};

class Input {
public:
    // Events held back for later frames (a press and release within one frame are spread over
    // two) beyond this many are dropped, with one warning: a flood cannot grow the queue or each
    // frame's work without bound.
    static constexpr std::size_t MaxWaitingEvents = 256;
    // How many events were dropped so far because MaxWaitingEvents were already waiting.
    std::size_t DroppedEventCount() const { return _droppedEvents; }

    Input();

    // Queues an event for the start of the next frame.
    void Queue(const PointerEvent& event);
    // Called with every event as it is queued, whoever queues it (the window, a script, a bot):
    // an input recorder listens here. An empty function stops the calls.
    void SetQueueListener(std::function<void(const PointerEvent&)> listener) { _queueListener = std::move(listener); }
    // Applies the queued events: the state readers below describe the new frame. A finger that
    // goes down and up within one frame is reported as began, then ended in the next frame, so
    // no press is ever lost; the same holds for the mouse button. A press of a finger that is
    // still down (its release was lost) ends the old touch as cancelled and then begins anew.
    void BeginFrame();

    // Fingers on the screen this frame, in the order they went down.
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // The touch at an index below TouchCount.
    const Touch& GetTouch(int index) const { return _touches[static_cast<std::size_t>(index)]; }

    // The primary mouse button went down in this frame.
    bool MouseButtonPressedThisFrame() const { return _mousePressed; }
    // The primary mouse button went up in this frame.
    bool MouseButtonReleasedThisFrame() const { return _mouseReleased; }
    // The primary mouse button is held.
    bool MouseButtonHeld() const { return _mouseHeld; }
    // The mouse position.
    Vec2 MousePosition() const { return _mousePosition; }

    // True when the device has a touch screen or a touch has been seen this run; the touch
    // tracker then reads fingers instead of the mouse.
    bool HasTouchDevice() const { return _hasTouchDevice; }
    void SetHasTouchDevice(bool hasTouchDevice) { _hasTouchDevice = hasTouchDevice; }

private:
    void ApplyTouch(const PointerEvent& event);
    void ApplyMouse(const PointerEvent& event);
    Touch* FindTouch(int id);
    bool IsDeferred(const PointerEvent& event) const;
    // Holds an event back to the next frame, within MaxWaitingEvents.
    void Defer(const PointerEvent& event);

    std::vector<Touch> _touches;
    std::vector<PointerEvent> _queued;
    std::vector<PointerEvent> _applying;
    std::vector<PointerEvent> _deferred;
    std::vector<int> _changedThisFrame;  // finger ids whose phase this frame already set
    bool _mouseChangedThisFrame = false;
    bool _mousePressed = false;
    bool _mouseReleased = false;
    bool _mouseHeld = false;
    Vec2 _mousePosition{0, 0};
    bool _hasTouchDevice = false;
    std::size_t _droppedEvents = 0;
    std::function<void(const PointerEvent&)> _queueListener;
};

}  // namespace Platform
