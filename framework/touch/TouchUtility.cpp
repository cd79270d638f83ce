/*
 * Reduces touch or mouse input to one state and position per finger. Update, called once a frame,
 * picks the source and writes the shared arrays; the getters only read what it left there, so they
 * answer the same until the next Update. Setup must come first, as it creates the single tracker
 * that Instance returns. The UI queries are independent of this state and ask the current event
 * system directly.
 */
#include "framework/touch/TouchUtility.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

namespace Orvik {
namespace {
std::unique_ptr<TouchUtility>& TheInstance() {
    static std::unique_ptr<TouchUtility> instance;
    return instance;
}
}  // namespace

TouchUtility* TouchUtility::Instance() { return TheInstance().get(); }

// Replaces any earlier tracker and destroys it, so a pointer obtained from Instance before this
// call must not be kept.
void TouchUtility::Setup() {
    TheInstance().reset(new TouchUtility());
    TheInstance()->ResetTouchState();
}

void TouchUtility::Update() {
    // A phone always reads fingers. A desktop reads the mouse until a touch screen reports in.
    if (Platform::World::Current().GetInput().HasTouchDevice())
        UpdateTouchState();
    else
        UpdateMouseState();
}

void TouchUtility::UpdateTouchState() {
    const Platform::Input& input = Platform::World::Current().GetInput();
    // Capped so the loop below stays within the arrays; further fingers are ignored.
    _touchCount = std::min(input.TouchCount(), TouchPositionMax);
    // Only the state is cleared: the last position stays readable after the finger has gone.
    if (_touchCount == 0) {
        _touchStates[0] = TouchState::None;
        return;
    }
    for (int i = 0; i < _touchCount; ++i) {
        const Platform::Touch& touch = input.GetTouch(i);
        auto& state = _touchStates[static_cast<std::size_t>(i)];
        // Taken straight from the reported phase, with no memory of the previous state, unlike the
        // mouse path.
        switch (touch.phase) {
            case Platform::TouchPhase::Began:
                state = TouchState::Down;
                break;
            case Platform::TouchPhase::Moved:
            case Platform::TouchPhase::Stationary:
                state = TouchState::Hold;
                break;
            case Platform::TouchPhase::Ended:
            case Platform::TouchPhase::Cancelled:
                state = TouchState::Up;
                break;
        }
        _touchPositions[static_cast<std::size_t>(i)] = Platform::Vec3(touch.position, 0.0f);
    }
}

// The mouse reports only the frames of press and release, so the states between are derived from
// the previous one: Down becomes Hold on the next update, and Up becomes None. A press, two quiet
// frames, a release and another quiet frame read Down, Hold, Hold, Up, None. After a reset the
// state stays None until the next press, even with the button held.
void TouchUtility::UpdateMouseState() {
    const Platform::Input& input = Platform::World::Current().GetInput();
    TouchState& state = _touchStates[0];
    if (input.MouseButtonPressedThisFrame())
        state = TouchState::Down;
    else if (input.MouseButtonReleasedThisFrame())
        state = TouchState::Up;
    else if (state == TouchState::Up)
        state = TouchState::None;
    else if (state == TouchState::Down)
        state = TouchState::Hold;
    _touchPositions[0] = Platform::Vec3(input.MousePosition(), 0.0f);
}

// Index 0 alone is answered from the arrays; any other index reads as no touch.
TouchState TouchUtility::GetTouchState(int touchIndex) const {
    return touchIndex == 0 ? _touchStates[0] : TouchState::None;
}

Platform::Vec3 TouchUtility::GetTouchPosition(int touchIndex) const {
    return touchIndex == 0 ? _touchPositions[0] : Platform::Vec3(0, 0, 0);
}

// Works on the current tracker through Instance, so it does nothing before Setup; the position is
// left as it was.
void TouchUtility::ResetTouchState() {
    if (TouchUtility* instance = Instance()) instance->_touchStates[0] = TouchState::None;
}

std::vector<Platform::UiHit> TouchUtility::GetTouchedUIList(Platform::Vec2 position) {
    std::vector<Platform::UiHit> hits;
    GetTouchedUIList(position, hits);
    return hits;
}

void TouchUtility::GetTouchedUIList(Platform::Vec2 position, std::vector<Platform::UiHit>& hits) {
    // Cleared before the dispatcher check, so a reused list never shows old hits when no event
    // system exists.
    hits.clear();
    Platform::EventSystem* dispatcher = Platform::EventSystem::Current();
    if (!dispatcher) return;
    Platform::PointerEventData pointer;
    pointer.position = position;
    dispatcher->RaycastAll(pointer, hits);
}

// Runs the full raycast on every call, and is false when there is no event system.
bool TouchUtility::IsAnyUITouched(Platform::Vec2 position) { return !GetTouchedUIList(position).empty(); }

}  // namespace Orvik
