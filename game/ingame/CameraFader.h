#pragma once
// Moves the in-game camera: a jump to a world pose, or a timed ease-out blend from the camera's
// present world pose to a destination that may keep moving while the blend runs (the orbit).
// Sits on the camera's own object. Blends run on the engine's game clock, never the in-game
// scene's slowed clock, so they keep their real length in slow motion.
//
//   fader.SetCameraFadeDestination(anchor);  // no blend running: the camera jumps there now
//   fader.PlayCameraFade(0.5f, home);        // eases home over half a second
//   fader.SetCameraFadeDestination(orbit);   // mid-blend: the blend heads for the new pose

#include "framework/helpers/TransformDataPR.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Camera;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class CameraFader : public Platform::Component {
public:
    // Registers the scene's field ("camera").
    static void Describe(Platform::ComponentType<CameraFader>& type);

    // The camera whose transform is moved; null when the scene gives none.
    Platform::Camera* Camera() const;
    // The camera's world pose when the current blend started (all zeros before the first).
    const Orvik::TransformDataPR& SrcTransData() const { return _srcTransData; }
    // The world pose the camera is moving to, or was last put at (all zeros before the first).
    const Orvik::TransformDataPR& DstTransData() const { return _dstTransData; }

    // Starts a blend of duration seconds from the camera's present world pose to dst; a blend
    // already running restarts from wherever the camera is. A duration of 0 or less puts the
    // camera on dst at once.
    void PlayCameraFade(float duration, const Orvik::TransformDataPR& dst);
    // Sets the destination: with no blend running the camera is put there at once; during a
    // blend the blend carries on, from the same source with the same timing, towards dst.
    void SetCameraFadeDestination(const Orvik::TransformDataPR& dst);
    // True while a blend runs.
    bool IsFading() const { return _cameraFadeTimer > 0; }

protected:
    // Reports a missing camera once: the fader moves nothing without one.
    void OnCreate() override;
    // One step of the running blend on the game clock, eased out (1 - (1 - p)^2).
    void OnFrame() override;

private:
    void WriteToCamera(const Orvik::TransformDataPR& pose);

    Platform::Handle<Platform::Camera> _camera;
    Orvik::TransformDataPR _srcTransData;
    Orvik::TransformDataPR _dstTransData;
    float _cameraFadeTimer = 0;
    float _cameraFadeDuration = 0;
};

}  // namespace Project
