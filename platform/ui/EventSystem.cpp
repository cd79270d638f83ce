#include "platform/ui/EventSystem.h"

#include <algorithm>

namespace Platform {
namespace {
Handle<EventSystem>& CurrentHandle() {
    static Handle<EventSystem> current;
    return current;
}
}  // namespace

EventSystem* EventSystem::Current() { return CurrentHandle().Get(); }

void EventSystem::OnCreate() { CurrentHandle() = this; }

void EventSystem::OnRemoved() {
    if (CurrentHandle().Get() == this) CurrentHandle().Reset();
}

void EventSystem::AddRaycaster(UiRaycaster& raycaster) {
    if (std::find(_raycasters.begin(), _raycasters.end(), &raycaster) == _raycasters.end())
        _raycasters.push_back(&raycaster);
}

void EventSystem::RemoveRaycaster(UiRaycaster& raycaster) {
    _raycasters.erase(std::remove(_raycasters.begin(), _raycasters.end(), &raycaster), _raycasters.end());
}

void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<UiHit>& hits) {
    const std::size_t first = hits.size();
    for (UiRaycaster* raycaster : _raycasters) raycaster->Raycast(pointer, hits);
    std::stable_sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(),
                     [](const UiHit& a, const UiHit& b) { return a.depth > b.depth; });
}

}  // namespace Platform
