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

void DrawList::Visit(SceneObject& object, bool insideCanvas) {
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (component.IsDestroyRequested() || !component.Enabled()) continue;
        if (auto* mesh = dynamic_cast<MeshRenderer*>(&component)) {
            _meshes.push_back(mesh);
        } else if (auto* line = dynamic_cast<LineRenderer*>(&component)) {
            if (line->IsVisible()) _lines.push_back(line);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(&component)) {
            if (particles->ParticleCount() > 0) _particles.push_back(particles);
        } else if (auto* camera = dynamic_cast<Camera*>(&component)) {
            _cameras.push_back(camera);
        } else if (auto* canvas = dynamic_cast<Canvas*>(&component)) {
            if (!insideCanvas) _canvases.push_back(canvas);
            insideCanvas = true;
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), insideCanvas);
}

}  // namespace Platform
