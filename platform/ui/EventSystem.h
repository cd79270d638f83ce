#pragma once
// The UI event dispatcher: asks every registered ray caster what lies under a screen point and
// reports the hits front-most first. Canvases register themselves with every dispatcher of their
// world (the world's list); other ray casters can join one dispatcher alone. Its
// StandaloneInputModule, on the same object, turns taps into button clicks. The dispatcher in use
// and the world's list are kept per World (one of its services), so two worlds never see each
// other's canvases.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/UiRaycaster.h"

namespace Platform {

class EventSystem : public Component {
public:
    // The current world's dispatcher in use: the one created most recently that still exists, or
    // null (also with no world).
    static EventSystem* Current();
    // The same in that world.
    static EventSystem* Current(World& world);

    // Every ray-cast target under the point, appended to hits front-most first (greater depth
    // first; equal depths keep the ray casters' order).
    void RaycastAll(const PointerEventData& pointer, std::vector<UiHit>& hits);

    // Ray casters take part in RaycastAll while registered; they unregister before they go.
    void AddRaycaster(UiRaycaster& raycaster);
    void RemoveRaycaster(UiRaycaster& raycaster);

    // Ray casters every dispatcher of that world asks, those existing now and those created later
    // (canvases join while they exist); they leave before they go.
    static void AddGlobalRaycaster(World& world, UiRaycaster& raycaster);
    static void RemoveGlobalRaycaster(World& world, UiRaycaster& raycaster);

    // Becomes the current dispatcher.
    void OnCreate() override;
    // Stops being the current one (an earlier dispatcher does not take over).
    void OnRemoved() override;

private:
    std::vector<UiRaycaster*> _raycasters;
};

}  // namespace Platform
