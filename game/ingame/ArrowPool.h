#pragma once
// Keeps removed arrows for reuse, so that shooting in steady play allocates nothing (a copy of the
// arrow template costs some 150 allocations: objects, components, their handles and fields).
//
// A removed arrow is put away under an inactive object "ArrowPool", a child of the first root
// object of the arrow's scene (so the scene's roots stay as they were). It leaves the hierarchy
// it was in at once: rays, renderers and searches for active objects no longer see it, and
// handles to the arrow (its Arrow component) or to its root object turn empty, as for a destroyed
// arrow (handles between its own parts stay: the arrow needs them). Taking an arrow brings the last one
// put away back as if newly made: last in the frame order, every object and component of it as
// a fresh copy of the template has them (active flags, layers, local poses, enabled flags), then
// the arrow's own state (Arrow::ResetForReuse). With none kept, the template is copied. An arrow
// whose objects or components were added or taken away is destroyed instead of kept; the pool
// dies with its scene.
//
//   Arrow* arrow = ArrowPool::Take(parent);   // then Initialize, as for any new arrow
//   ArrowPool::Give(*arrow);                  // instead of destroying it

#include <cstddef>

namespace Platform {
class Scene;
class SceneObject;
}  // namespace Platform

namespace Project {

class Arrow;

class ArrowPool {
public:
    // The name of the pool's object.
    static constexpr const char* ROOT_NAME = "ArrowPool";

    // An arrow under parent (null: a root of the active scene): one kept in that scene's pool
    // brought back as new, else a copy of Character::ARROW_PATH. Null when the template cannot
    // be copied.
    static Arrow* Take(Platform::SceneObject* parent);
    // Puts the arrow away for a later Take; destroys it instead if it is no longer shaped like
    // a fresh copy or is being destroyed already.
    static void Give(Arrow& arrow);
    // Makes copies of the template until the scene's pool keeps count arrows, so that even the
    // first shots of a stage find one (StageMesh::Initialize fills it for its enemies).
    static void Fill(Platform::Scene& scene, std::size_t count);
    // Arrows kept in the scene's pool.
    static std::size_t KeptCount(Platform::Scene& scene);
};

}  // namespace Project
