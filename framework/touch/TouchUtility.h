#pragma once
// One finger's state and position per frame, read from the engine's touches (or the mouse on a
// host without a touch screen), and the UI elements under a screen point.

#include <array>
#include <memory>
#include <vector>

#include "framework/touch/TouchState.h"
#include "platform/core/Math.h"
#include "platform/ui/UiHit.h"

namespace Orvik {

class TouchUtility {
public:
    // Touch slots tracked: only the first touch the engine reports is read.
    static constexpr int TouchPositionMax = 1;

    // The tracker made by the last Setup, or null before.
    static TouchUtility* Instance();
    // Makes a new tracker, replacing any earlier one, with slot 0 at None.
    static void Setup();

    // Advances one frame: the touch reader where the device has touches, else the mouse reader.
    void Update();
    // State of slot 0; None for any other index.
    TouchState GetTouchState(int touchIndex) const;
    // Last known screen position of slot 0 (z is 0); the zero vector for any other index.
    Platform::Vec3 GetTouchPosition(int touchIndex) const;
    // Slot 0 of the current tracker goes to None; the position stays.
    void ResetTouchState();

    // A new list of the UI elements under the point, front-most first; empty when none.
    static std::vector<Platform::UiHit> GetTouchedUIList(Platform::Vec2 position);
    // The same list written into hits (emptied first), so a caller asking every frame can keep
    // one buffer and allocate nothing once it has grown.
    static void GetTouchedUIList(Platform::Vec2 position, std::vector<Platform::UiHit>& hits);
    // True when some UI element lies under the point.
    static bool IsAnyUITouched(Platform::Vec2 position);

private:
    TouchUtility() = default;
    void UpdateTouchState();
    void UpdateMouseState();

    int _touchCount = 0;
    std::array<TouchState, TouchPositionMax> _touchStates{TouchState::None};
    std::array<Platform::Vec3, TouchPositionMax> _touchPositions{Platform::Vec3(0, 0, 0)};
};

}  // namespace Orvik
