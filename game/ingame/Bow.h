#pragma once
// The component on a bow object: a character carries one on its back or in its left hand. Its
// string is two halves, from each limb's tip to the middle; while an arrow is nocked and drawn,
// both halves run to the arrow's nock, so the string follows the drawing hand.
//
//   bow->SetNock(&arrow->GetTransform());   // the string follows this point when it is drawn
//   bow->SetNock(nullptr);                  // loosed: the string is straight again

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/RendererGroup.h"

namespace Platform {
template <class T>
class ComponentType;
class Transform;
}  // namespace Platform

namespace Project {

class Bow : public Platform::Component {
public:
    // Where the string is tied on, in the bow's frame: the limbs' tips, 0.5 either side along z,
    // on the string's side (+y) of the grip.
    static constexpr float STRING_OFFSET = 0.12f;
    static constexpr float STRING_HALF_LENGTH = 0.5f;
    // How far behind the straight string (along +y) a nock may be and still draw it, and how far
    // off the string's middle sideways; further away the arrow is only held, not nocked.
    static constexpr float MAX_DRAW = 0.85f;
    static constexpr float MAX_NOCK_OFFSET = 0.2f;

    // Registers "renderer", "upperString" and "lowerString" for the asset files.
    static void Describe(Platform::ComponentType<Bow>& type);

    // Shows the bow's meshes.
    void ShowMesh();
    // Hides the bow's meshes.
    void HideMesh();

    // The point the string is drawn to while it lies within the draw (a nocked arrow's origin,
    // its nock end); null, or a point out of reach, leaves the string straight.
    void SetNock(Platform::Transform* nock);
    // The string's middle in the bow's frame as drawn at the last frame: (0, STRING_OFFSET, 0)
    // when straight.
    const Platform::Vec3& StringMiddle() const { return _stringMiddle; }

    // The bow's meshes as one switch; null when the template sets none.
    Platform::RendererGroup* Renderer() const { return _renderer.Get(); }

    // Lays the string's halves from the tips to the nock, or straight.
    void OnFrame() override;

private:
    // Lays one half (a cylinder 1 long along its y axis, scaled) from the tip to the middle.
    static void LayHalf(Platform::SceneObject& half, const Platform::Vec3& tip, const Platform::Vec3& middle);

    Platform::Handle<Platform::RendererGroup> _renderer;
    Platform::Handle<Platform::SceneObject> _upperString, _lowerString;
    Platform::Handle<Platform::SceneObject> _nock;
    Platform::Vec3 _stringMiddle{0, STRING_OFFSET, 0};
};

}  // namespace Project
