#pragma once
// The UI event dispatcher: asks every registered ray caster what lies under a screen point and
// reports the hits front-most first. Canvases register themselves as ray casters.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiRaycaster.h"

namespace Platform {

class EventSystem : public Component {
public:
    // The dispatcher in use: the one created most recently that still exists, or null.
    static EventSystem* Current();

    // Every ray-cast target under the point, appended to hits front-most first.
    void RaycastAll(const PointerEventData& pointer, std::vector<UiHit>& hits);

    // Ray casters take part in RaycastAll while registered; they unregister before they go.
    void AddRaycaster(UiRaycaster& raycaster);
    void RemoveRaycaster(UiRaycaster& raycaster);

    void OnCreate() override;
    void OnRemoved() override;

private:
    std::vector<UiRaycaster*> _raycasters;
};

// The standard pointer and touch input module of the dispatcher: it turns taps into clicks once
// the UI layer delivers them.
class StandaloneInputModule : public Component {};

}  // namespace Platform
