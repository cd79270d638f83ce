/*
 * Moves a camera to a world pose, either at once or over several frames. A blend is held as a
 * source pose, a destination and a countdown timer; the frame step turns the time left into an
 * eased weight and writes the mixed pose. The timer alone tells idle from blending.
 */
#include "game/ingame/CameraFader.h"

#include <algorithm>

#include "framework/helpers/EasingUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/resources/ComponentType.h"

namespace Project {

void CameraFader::Describe(Platform::ComponentType<CameraFader>& type) { type.Field("camera", &CameraFader::_camera); }

Platform::Camera* CameraFader::Camera() const { return _camera.Get(); }

void CameraFader::OnCreate() {
    if (!_camera)
        Platform::Log::Errorf("CameraFader on '{}' has no camera; camera moves are ignored", GetSceneObject().Name());
}

void CameraFader::PlayCameraFade(float duration, const Orvik::TransformDataPR& dst) {
    _cameraFadeTimer = duration;
    _cameraFadeDuration = duration;
    if (Platform::Camera* camera = _camera.Get())
        _srcTransData = Orvik::TransformDataPR::FromTransformWorld(camera->GetTransform());
    // Must follow the timer's assignment: with a positive duration this only stores dst, otherwise
    // it jumps there.
    SetCameraFadeDestination(dst);
}

void CameraFader::SetCameraFadeDestination(const Orvik::TransformDataPR& dst) {
    _dstTransData = dst;
    // Idle (or given no positive duration): a jump; a running blend picks dst up in its next step.
    if (_cameraFadeTimer <= 0) WriteToCamera(dst);
}

void CameraFader::OnFrame() {
    if (!(_cameraFadeTimer > 0)) return;
    // The engine's game time: blends keep their real length while the arrows fly slowed.
    _cameraFadeTimer = std::max(0.0f, _cameraFadeTimer - Platform::Time::DeltaTime());
    // A running timer implies a positive duration, so the division holds. With duration 0.5 and
    // 0.2 left, progress is 0.6 and the weight 0.84; at timer 0 progress is exactly 1.
    const float progress = (_cameraFadeDuration - _cameraFadeTimer) / _cameraFadeDuration;
    const float weight = Orvik::EasingUtility::EaseOutQuad(progress);
    WriteToCamera(Orvik::TransformDataPR::Lerp(_srcTransData, _dstTransData, weight));
}

void CameraFader::WriteToCamera(const Orvik::TransformDataPR& pose) {
    if (Platform::Camera* camera = _camera.Get()) pose.ToTransformWorld(camera->GetTransform());
}

}  // namespace Project
