#pragma once
// A perspective camera looking along its object's +z, with y up and x right (left-handed), and
// the projections between the world and the screen that touch handling needs.
//
// Screen points are pixels of the Screen with the origin at the bottom-left; the aspect ratio
// is the screen's. Cameras draw in ascending depth; the main camera is the active and enabled
// camera of the lowest depth (the first created among equals), so an overlay camera gets a
// higher depth than the scene camera.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Ray.h"

namespace Platform {

template <class T>
class ComponentType;

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // Registers the fields asset files may set.
    static void Describe(ComponentType<Camera>& type);

    // The active and enabled camera of the lowest depth in the current world, or null when there
    // is none (or no world).
    static Camera* Main();
    // The same among the cameras of that world.
    static Camera* Main(World& world);

    // Vertical field of view in degrees, above 0 and below 180.
    float FieldOfView() const { return _fieldOfView; }
    // A value outside (0, 180) is refused with an error.
    void SetFieldOfView(float degrees);
    // Distance of the near clipping plane, above 0 and below the far one.
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance);
    // Distance of the far clipping plane, above the near one.
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance);
    // Drawing order among cameras: lower draws first.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    // What the screen is cleared to before this camera draws.
    const Rgba& BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Rgba& color) { _backgroundColor = color; }
    // Its world's screen width over height.
    float Aspect() const;

    // A world point on the screen: x and y in pixels from the bottom-left, z its distance along
    // the view direction. A point behind the camera has z below 0 and mirrored x and y.
    Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;
    // The inverse: the world point under screen pixel (x, y) at distance z along the view.
    Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
    // The ray from the near plane through a screen pixel, away from the camera.
    Ray ScreenPointToRay(const Vec2& screenPoint) const;

    // From world space to the camera's space (x right, y up, z forward).
    Mat4 WorldToCameraMatrix() const;
    // From the camera's space to clip space with depth -1 (near) to 1 (far), as GL expects.
    Mat4 ProjectionMatrix() const;

protected:
    // Checks the values a file gave.
    void OnCreate() override;

private:
    static constexpr float DefaultFieldOfView = 60;
    static constexpr float DefaultNearClipPlane = 0.3f;
    static constexpr float DefaultFarClipPlane = 1000;

    // Joins its world's list of cameras.
    void OnAttached() override;
    // Half the view's height and width at distance 1.
    Vec2 HalfExtentAtUnitDistance() const;

    float _fieldOfView = DefaultFieldOfView;
    float _nearClipPlane = DefaultNearClipPlane;
    float _farClipPlane = DefaultFarClipPlane;
    float _depth = 0;
    Rgba _backgroundColor{0.19f, 0.3f, 0.47f, 1};
    std::vector<Camera*>* _worldCameras = nullptr;  // its world's list, once attached
};

}  // namespace Platform
