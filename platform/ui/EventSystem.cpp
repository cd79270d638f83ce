/*
 * Collects what several ray casters find under a pointer and orders it by depth. A query draws on
 * two lists: the dispatcher's own and one in a per-world service, which also holds a handle to the
 * dispatcher in use. Canvases can join the world's list before any dispatcher exists, because the
 * state belongs to the world. Both lists hold plain pointers and own nothing.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/World.h"

namespace Platform {
namespace {
// What the dispatchers of one world share: the one in use and the ray casters all of them ask.
struct UiDispatch {
    Handle<EventSystem> current;
    std::vector<UiRaycaster*> globalRaycasters;
};

// Empty when the world has no dispatch state yet; a lookup makes none.
const std::vector<UiRaycaster*>& GlobalRaycasters(World& world) {
    // Static because it is returned by reference and must outlive the call.
    static const std::vector<UiRaycaster*> none;
    const UiDispatch* dispatch = world.Services().Find<UiDispatch>();
    return dispatch ? dispatch->globalRaycasters : none;
}

// Keeping one entry per ray caster means its hits are not reported twice and a single removal
// undoes repeated adds.
void AddOnce(std::vector<UiRaycaster*>& list, UiRaycaster& raycaster) {
    if (std::find(list.begin(), list.end(), &raycaster) == list.end()) list.push_back(&raycaster);
}

void Remove(std::vector<UiRaycaster*>& list, UiRaycaster& raycaster) {
    // The remaining ray casters keep their order, which decides ties in RaycastAll; removing an
    // absent one changes nothing.
    list.erase(std::remove(list.begin(), list.end(), &raycaster), list.end());
}
}  // namespace

EventSystem* EventSystem::Current() {
    World* world = World::CurrentOrNull();
    return world ? Current(*world) : nullptr;
}

EventSystem* EventSystem::Current(World& world) {
    const UiDispatch* dispatch = world.Services().Find<UiDispatch>();
    return dispatch ? dispatch->current.Get() : nullptr;
}

void EventSystem::OnCreate() { GetWorld().Services().Get<UiDispatch>().current = this; }

void EventSystem::OnRemoved() {
    // If A and then B were created, removing A leaves B in use, while removing B leaves none.
    if (UiDispatch* dispatch = GetWorld().Services().Find<UiDispatch>(); dispatch && dispatch->current.Get() == this)
        dispatch->current.Reset();
}

void EventSystem::AddRaycaster(UiRaycaster& raycaster) { AddOnce(_raycasters, raycaster); }

void EventSystem::RemoveRaycaster(UiRaycaster& raycaster) { Remove(_raycasters, raycaster); }

void EventSystem::AddGlobalRaycaster(World& world, UiRaycaster& raycaster) {
    AddOnce(world.Services().Get<UiDispatch>().globalRaycasters, raycaster);
}

void EventSystem::RemoveGlobalRaycaster(World& world, UiRaycaster& raycaster) {
    if (UiDispatch* dispatch = world.Services().Find<UiDispatch>()) Remove(dispatch->globalRaycasters, raycaster);
}

void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<UiHit>& hits) {
    // Hits the caller already had in the vector stay in front, untouched by the sort.
    const std::size_t first = hits.size();
    for (UiRaycaster* raycaster : _raycasters) raycaster->Raycast(pointer, hits);
    // A ray caster in both lists was already asked above, so it is skipped here.
    for (UiRaycaster* raycaster : GlobalRaycasters(GetWorld()))
        if (std::find(_raycasters.begin(), _raycasters.end(), raycaster) == _raycasters.end())
            raycaster->Raycast(pointer, hits);
    // Insertion sort: stable, in place (no buffer to allocate), and the hits are few.
    for (std::size_t i = first + 1; i < hits.size(); ++i) {
        UiHit hit = std::move(hits[i]);
        std::size_t j = i;
        // The strict comparison stops at an equal depth: 5, 9, 5 becomes 9, 5, 5 with the two
        // fives in their original order. Canvas::Raycast relies on this for hits that share a
        // capped depth.
        for (; j > first && hits[j - 1].depth < hit.depth; --j) hits[j] = std::move(hits[j - 1]);
        hits[j] = std::move(hit);
    }
}

}  // namespace Platform
