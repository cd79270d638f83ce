#pragma once
// What one frame draws, gathered from every loaded scene (and the persistent one) in hierarchy
// order: the cameras in drawing order, the visible mesh renderers, lines and particle systems,
// and the root UI canvases. The lists keep their storage, so steady frames allocate nothing.

#include <array>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Platform {

class Camera;
class Canvas;
class Component;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class World;

class DrawList {
public:
    // Refills every list from the world's active objects.
    void Gather(World& world);

    // Active and enabled cameras by ascending depth; equal depths in hierarchy order.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<MeshRenderer*>& Meshes() const { return _meshes; }
    const std::vector<LineRenderer*>& Lines() const { return _lines; }
    // Systems with at least one live particle.
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }
    // Active and enabled canvases with no canvas above them.
    std::vector<Canvas*>& Canvases() { return _canvases; }

private:
    // What a component is to the list.
    enum class Kind : std::uint8_t { Other, Mesh, Line, Particles, Camera, Canvas };
    // The kinds already worked out, by dynamic type: a chain of dynamic_casts for every component
    // of every object each frame was most of the gathering's time. The same type_info always
    // means the same dynamic type, so a hit is exact; a clash of two types only costs the casts.
    struct KindSlot {
        const std::type_info* type = nullptr;
        Kind kind = Kind::Other;
    };

    void Visit(SceneObject& object, bool insideCanvas);
    Kind KindOf(const Component& component);

    std::vector<Camera*> _cameras;
    std::vector<MeshRenderer*> _meshes;
    std::vector<LineRenderer*> _lines;
    std::vector<ParticleSystem*> _particles;
    std::vector<Canvas*> _canvases;
    std::array<KindSlot, 64> _kinds{};
};

}  // namespace Platform
