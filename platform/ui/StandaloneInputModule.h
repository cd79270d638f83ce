#pragma once
// The event dispatcher's pointer input: each frame it reads the engine's touches (or, on a host
// without a touch screen, the primary mouse button) and clicks a button when a press goes down
// and comes up over that same button. "Over" means the front-most UI hit under the point, or
// one of its ancestors, is the button; so an element drawn on top blocks the button behind it.
// A press that slides off and comes back clicks; one released elsewhere, or a cancelled touch,
// does not. Only the module of the current dispatcher (on the same object) works.

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UiHit.h"

namespace Platform {

class Button;
class EventSystem;

class StandaloneInputModule : public Component {
public:
    // Fingers followed at once; further ones are ignored.
    static constexpr int MaxTouches = 10;

    // A module with no press under way.
    StandaloneInputModule();

    // Warns when the object has no EventSystem to ask.
    void OnCreate() override;
    // Turns this frame's presses and releases into clicks.
    void OnFrame() override;

private:
    struct PointerPress {
        bool down = false;
        int pointerId = 0;
        Handle<Button> button;  // what the press went down on; may be empty
    };

    void Press(EventSystem& dispatcher, PointerPress& press, int pointerId, Vec2 position);
    void Release(EventSystem& dispatcher, PointerPress& press, Vec2 position, bool mayClick);
    Button* ButtonUnder(EventSystem& dispatcher, Vec2 position);
    PointerPress* FindTouch(int fingerId);

    std::array<PointerPress, MaxTouches> _touches;
    PointerPress _mouse;
    std::vector<UiHit> _hits;  // kept between queries so pressing allocates nothing
};

}  // namespace Platform
