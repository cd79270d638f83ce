/*
 * Keeps a list of each world's attached cameras and converts points between world space, view
 * space and screen pixels. A camera joins the list in OnAttached and leaves it in the destructor;
 * Main scans the list on every call, so a changed depth or enabled flag counts at once. On the way
 * to the screen a point is turned into view space, divided by its depth and the view's half
 * extent, then scaled to pixels; the way back reverses those steps. OnCreate and the setters keep
 * the ranges that the projections rely on.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Platform {
namespace {

// Every camera of a world in the order they were attached, so Main() breaks depth ties by age.
struct CameraList {
    std::vector<Camera*> cameras;
};

// A point on the camera's own plane would divide by zero; nudge it just in front.
float SafeDepth(float z) {
    constexpr float Tiny = 1e-6f;
    // The sign survives the nudge, so a point just behind the plane still comes out mirrored;
    // exactly 0 counts as in front.
    return std::abs(z) < Tiny ? (z < 0 ? -Tiny : Tiny) : z;
}

}  // namespace

Camera::Camera() = default;

Camera::~Camera() {
    // The world's list outlives its objects: the world releases its services after them.
    if (!_worldCameras) return;
    auto& cameras = *_worldCameras;
    // Removing this way keeps the remaining cameras in order, which the tie-break in Main()
    // depends on.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void Camera::OnAttached() {
    _worldCameras = &GetWorld().Services().Get<CameraList>().cameras;
    _worldCameras->push_back(this);
}

Camera* Camera::Main() {
    World* world = World::CurrentOrNull();
    return world ? Main(*world) : nullptr;
}

Camera* Camera::Main(World& world) {
    const CameraList* list = world.Services().Find<CameraList>();
    if (!list) return nullptr;
    Camera* main = nullptr;
    for (Camera* camera : list->cameras) {
        // A camera stays listed until its destructor runs, so one already marked for destruction
        // has to be passed over here.
        if (camera->IsDestroyRequested() || !camera->IsActiveAndEnabled()) continue;
        // The strict comparison lets the earlier camera win a tie: depths 1, 0, 0 give the second
        // camera.
        if (!main || camera->_depth < main->_depth) main = camera;
    }
    return main;
}

void Camera::OnCreate() {
    // A bad value from a file falls back to the default so the view still makes sense.
    const std::string& name = GetSceneObject().Name();
    // Written as a negated range test so that NaN, which fails every comparison, is also replaced.
    if (!(_fieldOfView > 0 && _fieldOfView < 180)) {
        Log::Errorf("camera on '{}': field of view {} is outside (0, 180) degrees; using {}", name, _fieldOfView,
                    DefaultFieldOfView);
        _fieldOfView = DefaultFieldOfView;
    }
    if (!(_nearClipPlane > 0 && _nearClipPlane < _farClipPlane)) {
        Log::Errorf("camera on '{}': clipping planes near {} and far {} need 0 < near < far; using {} and {}", name,
                    _nearClipPlane, _farClipPlane, DefaultNearClipPlane, DefaultFarClipPlane);
        // Both planes are reset together because one default may not fit the other value: near 0.1
        // with far 0.05 would still be out of order with near at 0.3.
        _nearClipPlane = DefaultNearClipPlane;
        _farClipPlane = DefaultFarClipPlane;
    }
}

void Camera::SetFieldOfView(float degrees) {
    if (degrees > 0 && degrees < 180) {
        _fieldOfView = degrees;
        return;
    }
    Log::Errorf("camera on '{}': field of view {} is outside (0, 180) degrees; it stays {}", GetSceneObject().Name(),
                degrees, _fieldOfView);
}

void Camera::SetNearClipPlane(float distance) {
    // Each plane is checked against the other's current value, so order matters when moving both:
    // from 0.3 and 1000 to 2000 and 5000, the far plane must be set first.
    if (distance > 0 && distance < _farClipPlane) {
        _nearClipPlane = distance;
        return;
    }
    Log::Errorf("camera on '{}': near plane {} must be above 0 and below the far plane {}; it stays {}",
                GetSceneObject().Name(), distance, _farClipPlane, _nearClipPlane);
}

void Camera::SetFarClipPlane(float distance) {
    if (distance > _nearClipPlane) {
        _farClipPlane = distance;
        return;
    }
    Log::Errorf("camera on '{}': far plane {} must be above the near plane {}; it stays {}", GetSceneObject().Name(),
                distance, _nearClipPlane, _farClipPlane);
}

float Camera::Aspect() const { return Screen::Aspect(GetWorld()); }

Vec2 Camera::HalfExtentAtUnitDistance() const {
    // At 60 degrees this is tan(30°), about 0.577; an aspect of 2 then gives a half width of about
    // 1.155.
    const float halfHeight = std::tan(glm::radians(_fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
    const Transform& transform = GetTransform();
    // Only position and rotation are undone, so the object's scale does not affect the view.
    const Vec3 view = glm::inverse(transform.Rotation()) * (worldPoint - transform.Position());
    const float z = SafeDepth(view.z);
    const Vec2 half = HalfExtentAtUnitDistance();
    const Vec2 ndc(view.x / (z * half.x), view.y / (z * half.y));
    const Vec2 size = Screen::Size(GetWorld());
    // The centre of the view, ndc (0, 0), lands on half the screen size. The unadjusted view.z is
    // returned, not the nudged divisor.
    return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, view.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint) const {
    const Vec2 size = Screen::Size(GetWorld());
    const Vec2 ndc(screenPoint.x / size.x * 2.0f - 1.0f, screenPoint.y / size.y * 2.0f - 1.0f);
    const Vec2 half = HalfExtentAtUnitDistance();
    // Multiplying by the distance undoes the perspective divide; at distance 0 every pixel gives
    // the camera's own position.
    const Vec3 view(ndc.x * half.x * screenPoint.z, ndc.y * half.y * screenPoint.z, screenPoint.z);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * view;
}

Ray Camera::ScreenPointToRay(const Vec2& screenPoint) const {
    const Vec2 size = Screen::Size(GetWorld());
    const Vec2 ndc(screenPoint.x / size.x * 2.0f - 1.0f, screenPoint.y / size.y * 2.0f - 1.0f);
    const Vec2 half = HalfExtentAtUnitDistance();
    // The point at distance 1 along the view, so scaling it by the near distance lands on the
    // near plane.
    const Vec3 unitDepth(ndc.x * half.x, ndc.y * half.y, 1.0f);
    const Transform& transform = GetTransform();
    const Quat rotation = transform.Rotation();
    // The origin uses the vector before it is normalized: off-centre it is longer than 1, and only
    // its z of 1 puts the start at exactly the near distance.
    return {transform.Position() + rotation * (unitDepth * _nearClipPlane), glm::normalize(rotation * unitDepth)};
}

Mat4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    // Built from position and rotation alone, so it agrees with WorldToScreenPoint on a scaled
    // object.
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _nearClipPlane, _farClipPlane);
}

}  // namespace Platform
