#pragma once
// Draws one built-in primitive in a flat colour on its object. Whether it is shown is the
// component's enabled flag (and its object being active).
//
// The primitive fills the box of `size` centred on `center`, in the object's own space:
//   box       the whole box
//   sphere    the ellipsoid inside it
//   cylinder  axis along y, inscribed
//   capsule   axis along y; hemispherical ends of radius min(size.x, size.z) / 2, body stretched
//             to fill size.y
//   cone      axis along y, base at the bottom, apex at the top
//   plane     a flat size.x by size.z square through the centre, facing +y (size.y is ignored)

#include <string_view>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace Platform {

template <class T>
class ComponentType;

class MeshRenderer : public Component {
public:
    // The built-in meshes; files name them in lower case ("box", "cylinder").
    enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone, Plane };
    // How many primitives there are: Plane is the last, so a new one goes before it.
    static constexpr int PrimitiveCount = static_cast<int>(Primitive::Plane) + 1;

    // Registers the fields asset files may set.
    static void Describe(ComponentType<MeshRenderer>& type);

    // The primitive drawn.
    Primitive Mesh() const { return _mesh; }
    void SetMesh(Primitive mesh) { _mesh = mesh; }
    // The flat material colour.
    const Rgba& Color() const { return _color; }
    void SetColor(const Rgba& color) { _color = color; }
    // Centre of the primitive's box in the object's space.
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center) { _center = center; }
    // Extent of the primitive's box in the object's space.
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size) { _size = size; }

    // True when the renderer should draw this frame: enabled and its object active.
    bool IsVisible() const { return IsActiveAndEnabled() && !IsDestroyRequested(); }
    // From the unit box centred on the origin to world space: the object's matrix, then the
    // centre offset and the size.
    Mat4 ModelMatrix() const;

private:
    Primitive _mesh = Primitive::Box;
    Rgba _color{1, 1, 1, 1};
    Vec3 _center{0, 0, 0};
    Vec3 _size{1, 1, 1};
};

// The names files give the shape (lower case, as in the files).
template <>
struct EnumNames<MeshRenderer::Primitive> {
    using Primitive = MeshRenderer::Primitive;
    static constexpr std::pair<Primitive, std::string_view> entries[] = {
        {Primitive::Box, "box"},           {Primitive::Sphere, "sphere"}, {Primitive::Capsule, "capsule"},
        {Primitive::Cylinder, "cylinder"}, {Primitive::Cone, "cone"},     {Primitive::Plane, "plane"}};
};

}  // namespace Platform
