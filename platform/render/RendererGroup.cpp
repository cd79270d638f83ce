#include "platform/render/RendererGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace Platform {

void RendererGroup::Describe(ComponentType<RendererGroup>& /*type*/) {}

void RendererGroup::CollectMembers() {
    _collected = true;
    // One list for every group, kept between calls: a group made in play allocates only its
    // own members.
    static std::vector<MeshRenderer*> found;
    found.clear();
    GetSceneObject().GetComponentsInChildren(found, true);
    _members.clear();
    _members.reserve(found.size());
    for (MeshRenderer* renderer : found)
        if (renderer->Enabled()) _members.emplace_back(renderer);
}

void RendererGroup::OnCreate() {
    if (!_collected) CollectMembers();
    if (!Enabled()) SetEnabled(false);
}

void RendererGroup::SetEnabled(bool enabled) {
    // A group switched by code before its object went live still knows its members.
    if (!_collected) CollectMembers();
    Component::SetEnabled(enabled);
    for (const Handle<MeshRenderer>& member : _members)
        if (MeshRenderer* renderer = member.Get()) renderer->SetEnabled(enabled);
}

}  // namespace Platform
