#include "platform/render/RendererGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace Platform {
namespace {

// Calls visit with every enabled mesh renderer on object and below it, inactive objects included,
// depth first: the order GetComponentsInChildren gives.
template <class Visit>
void VisitEnabledRenderers(const SceneObject& object, const Visit& visit) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* renderer = dynamic_cast<MeshRenderer*>(&object.ComponentAt(i));
        if (renderer && !renderer->IsDestroyRequested() && renderer->Enabled()) visit(*renderer);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) VisitEnabledRenderers(object.Child(i), visit);
}

}  // namespace

void RendererGroup::Describe(ComponentType<RendererGroup>& /*type*/) {}

void RendererGroup::CollectMembers() {
    _collected = true;
    // Counted first, so a group made in play allocates its own members' list once and nothing else.
    std::size_t count = 0;
    VisitEnabledRenderers(GetSceneObject(), [&count](MeshRenderer&) { ++count; });
    _members.clear();
    _members.reserve(count);
    VisitEnabledRenderers(GetSceneObject(), [this](MeshRenderer& renderer) { _members.emplace_back(&renderer); });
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
