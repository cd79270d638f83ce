/*
 * Turns presses and releases into button clicks. OnFrame gives each finger a slot from touch began
 * to ended or cancelled, while the mouse has a slot of its own. Press stores the button under the
 * point, and Release asks again at the release point and clicks only if the answer is the same
 * button. Both go through ButtonUnder, which raycasts with the event dispatcher and climbs from
 * the front-most hit.
 */
#include "platform/ui/StandaloneInputModule.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace Platform {

StandaloneInputModule::StandaloneInputModule() { _hits.reserve(32); }

void StandaloneInputModule::OnCreate() {
    if (!GetSceneObject().GetComponent<EventSystem>())
        Log::Warningf("input module on '{}' has no EventSystem beside it; it delivers no clicks",
                      GetSceneObject().Name());
}

void StandaloneInputModule::OnFrame() {
    EventSystem* dispatcher = GetSceneObject().GetComponent<EventSystem>();
    if (!dispatcher || dispatcher != EventSystem::Current(GetWorld())) return;
    const Input& input = GetWorld().GetInput();

    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began: {
                // A finger id still held in a slot reuses that slot, so no two pressed slots share
                // an id and FindTouch has one answer. With all slots taken, press stays null and
                // the touch is ignored, its end included.
                PointerPress* press = FindTouch(touch.fingerId);
                if (!press)
                    for (auto& slot : _touches)
                        if (!slot.down) {
                            press = &slot;
                            break;
                        }
                if (press) Press(*dispatcher, *press, touch.fingerId, touch.position);
                break;
            }
            case TouchPhase::Ended:
            // A cancelled touch still goes through Release to free its slot, but without
            // permission to click.
            case TouchPhase::Cancelled:
                if (PointerPress* press = FindTouch(touch.fingerId))
                    Release(*dispatcher, *press, touch.position, touch.phase == TouchPhase::Ended);
                break;
            // Movement needs no tracking, since only the buttons at the two ends of a press are
            // compared.
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }

    // A touch screen's fingers may also come through as mouse events; read one or the other.
    if (input.HasTouchDevice()) return;
    // The press is handled before the release, so a button pressed and released within one frame
    // still clicks.
    if (input.MouseButtonPressedThisFrame()) Press(*dispatcher, _mouse, 0, input.MousePosition());
    if (input.MouseButtonReleasedThisFrame() && _mouse.down) Release(*dispatcher, _mouse, input.MousePosition(), true);
}

StandaloneInputModule::PointerPress* StandaloneInputModule::FindTouch(int fingerId) {
    for (auto& slot : _touches)
        if (slot.down && slot.pointerId == fingerId) return &slot;
    return nullptr;
}

void StandaloneInputModule::Press(EventSystem& dispatcher, PointerPress& press, int pointerId, Vec2 position) {
    press.down = true;
    press.pointerId = pointerId;
    press.button = ButtonUnder(dispatcher, position);
}

void StandaloneInputModule::Release(EventSystem& dispatcher, PointerPress& press, Vec2 position, bool mayClick) {
    // The slot is read and then emptied before Click runs, so the press is already over when the
    // button's listeners are called.
    Button* pressed = press.button.Get();
    press.down = false;
    press.button.Reset();
    if (!mayClick || !pressed) return;
    if (ButtonUnder(dispatcher, position) == pressed) pressed->Click();
}

Button* StandaloneInputModule::ButtonUnder(EventSystem& dispatcher, Vec2 position) {
    _hits.clear();
    PointerEventData pointer;
    pointer.position = position;
    dispatcher.RaycastAll(pointer, _hits);
    if (_hits.empty()) return nullptr;
    SceneObject* front = _hits.front().sceneObject.Get();
    _hits.clear();  // drop the handles now rather than hold the objects' tokens until next press
    // A hit on a label inside a button climbs to that button. A disabled or inactive button does
    // not end the climb, so an active one further up can still be found.
    for (SceneObject* object = front; object; object = object->Parent())
        if (Button* button = object->GetComponent<Button>(); button && button->IsActiveAndEnabled()) return button;
    return nullptr;
}

}  // namespace Platform
