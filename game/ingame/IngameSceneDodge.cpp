// The dodge sequence of the in-game scene: the dodge window (played only while the dodge rule is
// on), its skip, the DodgePlay phase that leads to the catch window, and the failure sequence
// that ends a match when a dodge or catch window runs out.

#include <algorithm>

#include "framework/helpers/TransformDataPR.h"
#include "framework/touch/TouchUtility.h"
#include "game/ingame/CameraFader.h"
#include "game/ingame/Character.h"
#include "game/ingame/IngameScene.h"
#include "game/ingame/IngameView.h"
#include "game/ingame/Player.h"
#include "game/ingame/StageMesh.h"
#include "game/ingame/TargetMarker.h"
#include "platform/core/SceneObject.h"

namespace Project {

using Orvik::TransformDataPR;
using Platform::Vec3;

void IngameScene::ChangePhaseToDodgeControl() {
    SetPlayingPhase(PlayingPhase::DodgeControl);
    SetTimeScale(IngameRule::DODGE_CONTROL_TIME_SCALE);
    _controlTimer = IngameRule::DODGE_CONTROL_SCALED_TIME;
    _player->Character()->PauseAnimation();
    _ingameView->ShowDodgeMarker();
    _ingameView->HideHand();
    ShowCountdown(CountdownValue(_controlTimer, IngameRule::DODGE_CONTROL_TIME_SCALE), false);
}

void IngameScene::UpdateDodgeControl() {
    // First, so a frame that clears the last aim line is a success even if the window ends in it.
    if (_stageMesh->CheckDodgeCompleted(_currentGroupId)) {
        StartTask(CoDodgePlay());
        return;
    }
    if (_controlTimer > 0) {
        _controlTimer = std::max(0.0f, _controlTimer - LocalDeltaTime());
        SetCountdown(CountdownValue(_controlTimer, IngameRule::DODGE_CONTROL_TIME_SCALE));
        if (_controlTimer <= 0) {
            StartTask(CoDodgeFailed());
            return;
        }
    }
    switch (Orvik::TouchUtility::Instance()->GetTouchState(0)) {
        case Orvik::TouchState::Up:
            _ingameView->EndDrag();
            _ingameView->HideHand();
            break;
        case Orvik::TouchState::Hold: {
            const Platform::Vec2 p = FingerPosition();
            _ingameView->UpdateDrag(p);
            _ingameView->ShowHand(p);
            break;
        }
        case Orvik::TouchState::Down: {
            const Platform::Vec2 p = FingerPosition();
            if (TargetMarker* marker = FindTargetMarker(p)) {
                // Body parts move in the world's x-y plane.
                _ingameView->StartDrag(marker->Part(), p, Platform::IdentityQuat());
                _ingameView->ShowHand(p);
            }
            break;
        }
        case Orvik::TouchState::None:
            break;
    }
}

void IngameScene::SkipDodgeControl() {
    // Paused until the catch play resumes it.
    _player->Character()->PauseAnimation();
    _ingameView->ShowDodgeMarker();
    _ingameView->HideHand();
    _cameraFader->PlayCameraFade(0.5f, TransformDataPR::FromTransformLocal(_dodgeCameraTrans->GetTransform()));
}

void IngameScene::ChangePhaseToDodgePlay() { StartTask(CoDodgePlay()); }

Platform::FrameTask IngameScene::CoDodgePlay() {
    SetPlayingPhase(PlayingPhase::DodgePlay);
    _ingameView->HideDodgeMarker();
    _ingameView->HideHand();
    _ingameView->HideTimeCounter();
    SetTimeScale(1);
    _cameraFader->PlayCameraFade(0.5f, _cameraDefaultTransData);

    const Vec3 center = PlayerPosition();
    const float duration = IngameRule::DODGE_PLAY_TIME;
    const float start = IngameRule::DODGE_PLAY_ROTATION_CAMERA_ROTATION_START;
    const float end = start + duration * IngameRule::DODGE_PLAY_ROTATION_CAMERA_ROTATION_VELOCITY;
    // Only a dodge that ended the window early leaves time on it: the arrows fly on at full speed
    // for the rest of it while the camera turns towards the orbit.
    if (_controlTimer > 0) {
        ApplyCameraRotation(center, IngameRule::DODGE_PLAY_ROTATION_CAMERA_R, start,
                            IngameRule::DODGE_PLAY_ROTATION_CAMERA_POSITION_OFFSET,
                            IngameRule::DODGE_PLAY_ROTATION_CAMERA_LOOKAT_OFFSET);
        co_await Platform::WaitSeconds{_controlTimer};
    }
    co_await CoPlayRotationCamera(center, duration, IngameRule::DODGE_PLAY_ROTATION_CAMERA_R, start, end,
                                  IngameRule::DODGE_PLAY_ROTATION_CAMERA_POSITION_OFFSET,
                                  IngameRule::DODGE_PLAY_ROTATION_CAMERA_LOOKAT_OFFSET);
    StartTask(CoCatchControl());
}

void IngameScene::ChangeStateToDodgeFailed() { StartTask(CoDodgeFailed()); }

Platform::FrameTask IngameScene::CoDodgeFailed() {
    SetState(State::DodgeFailed);
    _ingameView->HideCatchMarker();
    _ingameView->HideHand();
    _ingameView->HideTimeCounter();
    _player->ShowMesh();
    HideFPHands();
    SetTimeScale(1);
    // The arrows stop in the body it now shows, rather than fly on through it.
    _stageMesh->LodgeEnemyShootArrowsIn(_currentGroupId, *_player);

    // A blend that holds the camera still, so the swing's destinations ease in over 0.5 s.
    _cameraDefaultTransData = TransformDataPR::FromTransformWorld(_cameraFader->GetTransform());
    _cameraFader->PlayCameraFade(0.5f, _cameraDefaultTransData);

    const Vec3 center = PlayerPosition();
    const float duration = 0.1f;
    const float start = IngameRule::DODGE_PLAY_ROTATION_CAMERA_ROTATION_START;
    const float end = start + duration * IngameRule::DODGE_FAILED_ROTATION_CAMERA_ROTATION_VELOCITY;
    co_await CoPlayRotationCamera(center, duration, IngameRule::DODGE_PLAY_ROTATION_CAMERA_R, start, end,
                                  IngameRule::DODGE_PLAY_ROTATION_CAMERA_POSITION_OFFSET,
                                  IngameRule::DODGE_PLAY_ROTATION_CAMERA_LOOKAT_OFFSET);

    _stageMesh->RemoveEnemyShootArrows(_currentGroupId);
    _player->Crash();
    ChangeStateToLoseResult();
    // Circles the crashed player until the scene is reloaded.
    co_await CoPlayRotationCameraLoop(center, duration, IngameRule::DODGE_FAILED_ROTATION_CAMERA_ROTATION_VELOCITY,
                                      _currCameraRotationDegree);
}

}  // namespace Project
