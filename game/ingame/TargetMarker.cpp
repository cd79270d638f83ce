#include "game/ingame/TargetMarker.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Project {

void TargetMarker::Describe(Platform::ComponentType<TargetMarker>& type) { type.Field("image", &TargetMarker::_image); }

void TargetMarker::Initialize(CharacterPart part, Platform::Camera& gameCamera, Platform::Canvas& canvas,
                              Platform::Transform& targetTrans, Platform::Transform& targetTransForMarker) {
    _part = part;
    _gameCamera = &gameCamera;
    _canvasCamera = canvas.WorldCamera();
    _canvas = &canvas;
    _canvasRectTrans = canvas.GetRectTransform();
    _targetTrans = &targetTrans.GetSceneObject();
    _targetTransForMarker = &targetTransForMarker.GetSceneObject();
    _isInitialized = true;
    _isDragEnabled = false;
}

void TargetMarker::OnFrame() {
    if (_isInitialized && !_isDragEnabled) PlaceOverTarget();
}

void TargetMarker::PlaceOverTarget() {
    Platform::Camera* camera = _gameCamera.Get();
    Platform::SceneObject* anchor = _targetTransForMarker.Get();
    if (!camera || !anchor) return;
    const Platform::Vec3 screen = camera->WorldToScreenPoint(anchor->GetTransform().Position());
    const Platform::Vec2 screenPoint(screen.x, screen.y);
    Platform::Vec2 local = screenPoint;
    // With no canvas rectangle, screen pixels are taken as they are.
    if (Platform::RectTransform* canvasRect = _canvasRectTrans.Get())
        Platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, screenPoint,
                                                                           _canvasCamera.Get(), local);
    GetTransform().SetLocalPosition({local.x, local.y, 0});
}

void TargetMarker::FadeIn() {
    // A marker under an inactive parent (the group hidden with the home screen) cannot run a
    // routine; it keeps its colour and is placed by its first frame once shown.
    if (!GetSceneObject().ActiveInHierarchy()) return;
    StartTask(CoFadeIn());
}

Platform::FrameTask TargetMarker::CoFadeIn() {
    Platform::Image* image = _image.Get();
    if (!_isFadePending && image) _fadeColor = image->Color();
    _isFadePending = true;
    if (image) image->SetColor({_fadeColor.r, _fadeColor.g, _fadeColor.b, 0});
    if (_isInitialized) PlaceOverTarget();
    co_await Platform::NextFrame{};
    // The image may have gone with its object while the marker waited.
    if (Platform::Image* shown = _image.Get()) shown->SetColor(_fadeColor);
    _isFadePending = false;
}

void TargetMarker::StartDrag(Platform::Vec2 touchPosition, Platform::Quat dragPlaneRotation) {
    Platform::SceneObject* part = _targetTrans.Get();
    if (!part) return;
    _touchStartPos = touchPosition;
    _targetTransBasePos = part->GetTransform().Position();
    _dragPlaneRotation = dragPlaneRotation;
    _isDragStarted = true;
}

void TargetMarker::UpdateDrag(Platform::Vec2 touchPosition) {
    Platform::SceneObject* part = _targetTrans.Get();
    if (!_isDragStarted || !part) return;
    // Screen pixels to reference pixels: the same finger travel moves the part by the same share
    // of the screen whatever the window's size.
    const Platform::Canvas* canvas = _canvas.Get();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const Platform::Vec2 delta = (touchPosition - _touchStartPos) / (scale > 0 ? scale : 1.0f);
    const Platform::Vec3 offset(delta.x * DRAG_SCALE, delta.y * DRAG_SCALE, 0);
    part->GetTransform().SetPosition(_targetTransBasePos + _dragPlaneRotation * offset);
}

int TargetMarker::RaycastNonAllocFromTargetMarker(std::span<Platform::RayHit> results) const {
    const Platform::Camera* camera = _gameCamera.Get();
    if (!_isInitialized || !camera) return 0;
    // Under a canvas drawn over the screen, world positions of UI elements are screen pixels.
    Platform::Vec3 screen = GetTransform().Position();
    if (const Platform::Camera* canvasCamera = _canvasCamera.Get()) screen = canvasCamera->WorldToScreenPoint(screen);
    const Platform::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    return Platform::Physics::RaycastNonAlloc(ray.origin, ray.direction, results);
}

}  // namespace Project
