/*
 * Walks the object trees of the loaded scenes, then of the persistent scene, and sorts their live
 * components into one list per kind. Visit recurses parent before children and asks KindOf for
 * each component's kind, which is remembered by type across frames. Cameras are put in depth order
 * at the end. The lists hold plain pointers and own nothing, so they must be gathered again once a
 * listed component is destroyed.
 */
#include "platform/render/DrawList.h"

#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"

namespace Platform {

void DrawList::Gather(World& world) {
    // clear keeps the capacity, so refilling to the same size needs no new memory.
    _cameras.clear();
    _meshes.clear();
    _lines.clear();
    _particles.clear();
    _canvases.clear();
    for (std::size_t s = 0; s < world.SceneCount(); ++s) {
        const Scene& scene = world.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) Visit(scene.Root(r), false);
    }
    const Scene& persistent = world.PersistentScene();
    for (std::size_t r = 0; r < persistent.RootCount(); ++r) Visit(persistent.Root(r), false);
    // An insertion sort: stable, and it allocates nothing.
    for (std::size_t i = 1; i < _cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && _cameras[j - 1]->Depth() > _cameras[j]->Depth(); --j)
            std::swap(_cameras[j - 1], _cameras[j]);
}

DrawList::Kind DrawList::KindOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    // The low address bits differ little between aligned objects, so they are shifted out. Each
    // type has just one possible slot: two type_info objects 1024 bytes apart share one, and the
    // later lookup overwrites the earlier.
    KindSlot& slot = _kinds[(reinterpret_cast<std::uintptr_t>(type) >> 4) % _kinds.size()];
    if (slot.type == type) return slot.kind;
    Kind kind = Kind::Other;
    // The casts also accept derived classes, so a subclass of MeshRenderer is listed as a mesh.
    if (dynamic_cast<const MeshRenderer*>(&component))
        kind = Kind::Mesh;
    else if (dynamic_cast<const LineRenderer*>(&component))
        kind = Kind::Line;
    else if (dynamic_cast<const ParticleSystem*>(&component))
        kind = Kind::Particles;
    else if (dynamic_cast<const Camera*>(&component))
        kind = Kind::Camera;
    else if (dynamic_cast<const Canvas*>(&component))
        kind = Kind::Canvas;
    // Other is stored as well, which spares components that draw nothing the full chain of casts
    // next time.
    slot = {type, kind};
    return kind;
}

void DrawList::Visit(SceneObject& object, bool insideCanvas) {
    // Returning here drops the whole subtree, not just this object.
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (component.IsDestroyRequested() || !component.Enabled()) continue;
        switch (KindOf(component)) {
            case Kind::Mesh:
                // The static_cast relies on KindOf having matched this type by dynamic_cast.
                _meshes.push_back(static_cast<MeshRenderer*>(&component));
                break;
            case Kind::Line:
                if (auto* line = static_cast<LineRenderer*>(&component); line->IsVisible()) _lines.push_back(line);
                break;
            case Kind::Particles:
                if (auto* particles = static_cast<ParticleSystem*>(&component); particles->ParticleCount() > 0)
                    _particles.push_back(particles);
                break;
            case Kind::Camera:
                _cameras.push_back(static_cast<Camera*>(&component));
                break;
            case Kind::Canvas:
                // The flag is this call's own copy: it reaches later components of this object and
                // its children, but not its siblings. A disabled canvas was skipped above, so a
                // canvas below it can still be a root.
                if (!insideCanvas) _canvases.push_back(static_cast<Canvas*>(&component));
                insideCanvas = true;
                break;
            case Kind::Other:
                break;
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), insideCanvas);
}

}  // namespace Platform
