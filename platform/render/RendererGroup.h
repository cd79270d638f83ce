#pragma once
// One switch for a figure drawn from many meshes: a character's limbs, a bow's arms and string,
// an arrow's shaft, head and fletching. The group's enabled flag is the figure's "shown" flag.
//
// At creation the group takes every MeshRenderer below its object (its own object included)
// that is enabled at that moment; meshes added later (weapons put into a character's hands) and
// meshes switched off in the file (an unused headgear slot) are not its members. Switching the
// group through its own SetEnabled switches every member with it. A copy made ahead and kept
// inactive (a pooled arrow) may have its members taken earlier, with CollectMembersNow.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {

class MeshRenderer;
template <class T>
class ComponentType;

class RendererGroup : public Component {
public:
    // The group has no fields; files write { "type": "RendererGroup" }.
    static void Describe(ComponentType<RendererGroup>& type);

    // Sets the group's flag and every member's. Call it through the group, not through a plain
    // Component reference: Component::SetEnabled alone does not reach the members.
    void SetEnabled(bool enabled);

    // The members, in hierarchy order.
    const std::vector<Handle<MeshRenderer>>& Members() const { return _members; }

    // Collects the members; a group created disabled hides them at once.
    void OnCreate() override;

    // Takes the members now (the meshes enabled at this moment) instead of at creation, for a
    // copy made ahead and kept inactive, whose creation in play should allocate nothing. Later
    // calls, and the creation, keep the members taken first.
    void CollectMembersNow() {
        if (!_collected) CollectMembers();
    }

private:
    void CollectMembers();

    std::vector<Handle<MeshRenderer>> _members;
    bool _collected = false;
};

}  // namespace Platform
