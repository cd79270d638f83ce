/*
 * Collects what the ray casters find under a pointer and merges it into one list, front-most
 * first. A single handle names the current dispatcher, one process-wide list holds the casters all
 * dispatchers share, and each dispatcher has a list of its own. The lists hold bare pointers and
 * own nothing, so a caster must be removed before it is destroyed.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

namespace Platform {
namespace {
Handle<EventSystem>& CurrentHandle() {
    static Handle<EventSystem> current;
    return current;
}

std::vector<UiRaycaster*>& GlobalRaycasters() {
    static std::vector<UiRaycaster*> raycasters;
    return raycasters;
}

void AddOnce(std::vector<UiRaycaster*>& list, UiRaycaster& raycaster) {
    if (std::find(list.begin(), list.end(), &raycaster) == list.end()) list.push_back(&raycaster);
}

void Remove(std::vector<UiRaycaster*>& list, UiRaycaster& raycaster) {
    list.erase(std::remove(list.begin(), list.end(), &raycaster), list.end());
}
}  // namespace

EventSystem* EventSystem::Current() { return CurrentHandle().Get(); }

void EventSystem::OnCreate() { CurrentHandle() = this; }

void EventSystem::OnRemoved() {
    // Removing an older dispatcher leaves the newer one in place.
    if (CurrentHandle().Get() == this) CurrentHandle().Reset();
}

void EventSystem::AddRaycaster(UiRaycaster& raycaster) { AddOnce(_raycasters, raycaster); }

void EventSystem::RemoveRaycaster(UiRaycaster& raycaster) { Remove(_raycasters, raycaster); }

void EventSystem::AddGlobalRaycaster(UiRaycaster& raycaster) { AddOnce(GlobalRaycasters(), raycaster); }

void EventSystem::RemoveGlobalRaycaster(UiRaycaster& raycaster) { Remove(GlobalRaycasters(), raycaster); }

void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<UiHit>& hits) {
    const std::size_t first = hits.size();
    for (UiRaycaster* raycaster : _raycasters) raycaster->Raycast(pointer, hits);
    // A caster found in both lists is asked once, so its hits are not doubled.
    for (UiRaycaster* raycaster : GlobalRaycasters())
        if (std::find(_raycasters.begin(), _raycasters.end(), raycaster) == _raycasters.end())
            raycaster->Raycast(pointer, hits);
    // Insertion sort: stable, in place (no buffer to allocate), and the hits are few.
    for (std::size_t i = first + 1; i < hits.size(); ++i) {
        UiHit hit = std::move(hits[i]);
        std::size_t j = i;
        // The strict comparison keeps equal depths in order: 5, 9, 9 becomes 9, 9, 5 with the
        // first 9 still ahead. Hits before first are left alone.
        for (; j > first && hits[j - 1].depth < hit.depth; --j) hits[j] = std::move(hits[j - 1]);
        hits[j] = std::move(hit);
    }
}

}  // namespace Platform
