// The catch and counter-attack sequence of the in-game scene: the catch window, in which the
// player drags the first-person hands onto the incoming arrows; the catch play once the group has
// no arrow left in the air; and the counter-attack that throws one arrow back at each enemy of
// the group, beats it and moves on to the next group or to the win sequence.

#include <algorithm>

#include "framework/helpers/TransformDataPR.h"
#include "framework/touch/TouchUtility.h"
#include "game/GameFeedback.h"
#include "game/ingame/Arrow.h"
#include "game/ingame/CameraFader.h"
#include "game/ingame/Character.h"
#include "game/ingame/CharacterPart.h"
#include "game/ingame/Enemy.h"
#include "game/ingame/FirstPersonHand.h"
#include "game/ingame/IngameEvents.h"
#include "game/ingame/IngameScene.h"
#include "game/ingame/IngameView.h"
#include "game/ingame/LayerId.h"
#include "game/ingame/Player.h"
#include "game/ingame/StageMesh.h"
#include "game/ingame/TargetMarker.h"
#include "platform/core/SceneObject.h"

namespace Project {

using Orvik::TransformDataPR;
using Platform::Vec2;
using Platform::Vec3;

void IngameScene::ChangePhaseToCatchControl() { StartTask(CoCatchControl()); }

Platform::FrameTask IngameScene::CoCatchControl() {
    SetPlayingPhase(PlayingPhase::CatchControl);
    _controlTimer = IngameRule::CATCH_CONTROL_SCALED_TIME;
    SetTimeScale(IngameRule::CATCH_CONTROL_TIME_SCALE);
    // The fraction dropped: 0.6 / 0.3 shows 2.
    ShowCountdown(static_cast<int>(_controlTimer / IngameRule::CATCH_CONTROL_TIME_SCALE), true);
    _ingameView->ShowCatchMarker();
    _isTeaching = false;
    if (ShouldTeach()) StartTeaching();
    _cameraFader->PlayCameraFade(0.125f, TransformDataPR::FromTransformLocal(_counterAttackTrans->GetTransform()));
    co_return;
}

void IngameScene::UpdateCatchControl() {
    // The window fails in the frame after the one that used it up.
    if (_controlTimer <= 0) {
        StartTask(CoDodgeFailed());
        return;
    }
    _controlTimer = std::max(0.0f, _controlTimer - LocalDeltaTime());
    SetCountdown(CountdownValue(_controlTimer, IngameRule::CATCH_CONTROL_TIME_SCALE));
    if (_isTeaching) UpdateTeaching();
    switch (Orvik::TouchUtility::Instance()->GetTouchState(0)) {
        case Orvik::TouchState::Down: {
            const Vec2 p = FingerPosition();
            TargetMarker* marker = FindTargetMarker(p);
            // A touch off every marker grabs nothing: no hand under the finger, no catch.
            if (!marker) {
                _ingameView->EndDrag();
                return;
            }
            // The first touch of a ring: the player has found the drag.
            if (_isTeaching) StopTeaching();
            // The hand moves in the camera's view plane.
            _ingameView->StartDrag(marker->Part(), p, _cameraFader->GetTransform().Rotation());
            _ingameView->ShowHand(p);
            CheckCatchingArrow(p);
            break;
        }
        case Orvik::TouchState::Hold: {
            // Only a finger that went down on a marker holds one.
            if (!_ingameView->IsDragging()) break;
            const Vec2 p = FingerPosition();
            _ingameView->UpdateDrag(p);
            _ingameView->ShowHand(p);
            CheckCatchingArrow(p);
            break;
        }
        case Orvik::TouchState::Up:
            _ingameView->EndDrag();
            _ingameView->HideHand();
            break;
        case Orvik::TouchState::None:
            break;
    }
}

void IngameScene::CheckCatchingArrow(Vec2 /*touchPosition*/) {
    const int hitCount = _ingameView->RaycastNonAllocFromTargetMarker(_catchRaycastHits);
    if (hitCount < 1) return;
    bool caught = false;
    for (int i = 0; i < hitCount; ++i) {
        Platform::SceneObject* object = _catchRaycastHits[static_cast<std::size_t>(i)].GetSceneObject();
        if (!object || object->Layer() != LayerId::ARROW) continue;
        Arrow* arrow = object->GetComponent<Arrow>();
        Character* shooter = arrow ? arrow->Character() : nullptr;
        if (!shooter) continue;
        // Only an enemy's arrow in flight: never the player's counter arrows, an arrow still on
        // its bow, or one caught already (caught arrows no longer fly).
        if (shooter->GetSceneObject().Layer() != LayerId::ENEMY || !arrow->IsShooted()) continue;
        Enemy* enemy = shooter->GetSceneObject().GetComponent<Enemy>();
        if (!enemy) continue;
        enemy->DetachShootArrow();

        const bool isLeft = _ingameView->GetDraggingPart() == CharacterPart::LeftCatch;
        _player->Character()->CatchArrow(isLeft);
        FirstPersonHand* hand = isLeft ? _leftFPHand.Get() : _rightFPHand.Get();
        hand->PlayGripAnimation(arrow);
        PlayCatchBurst(*hand);
        NoteArrowCaught();
        GameFeedback::PlaySe(SoundId::Catch);
        GameFeedback::Vibrate(GameFeedback::Buzz::Catch);
        caught = true;
        IngameEvents::ArrowCaught(isLeft ? "left" : "right", _currentGroupId, enemy->GetSceneObject().Name());
    }
    if (caught && _stageMesh->CountEnemyShootArrows(_currentGroupId) <= 0) StartTask(CoCatchPlay());
}

void IngameScene::ChangePhaseToCatchPlay() { StartTask(CoCatchPlay()); }

Platform::FrameTask IngameScene::CoCatchPlay() {
    SetPlayingPhase(PlayingPhase::CatchPlay);
    // The hands' grip takes as long.
    co_await Platform::WaitSeconds{0.5f};
    _ingameView->HideCatchMarker();
    _ingameView->HideHand();
    _ingameView->HideTimeCounter();
    _player->ShowMesh();
    _player->Character()->ResumeAnimation();
    HideFPHands();
    SetTimeScale(1);
    _stageMesh->RemoveLine(_currentGroupId);
    co_await Platform::NextFrame{};
    StartTask(CoCounterAttack());
}

void IngameScene::ChangePhaseToCounterAttack() { StartTask(CoCounterAttack()); }

Platform::FrameTask IngameScene::CoCounterAttack() {
    SetPlayingPhase(PlayingPhase::CounterAttack);
    _cameraFader->SetCameraFadeDestination(TransformDataPR::FromTransformLocal(_counterAttackTrans->GetTransform()));
    co_await Platform::NextFrame{};
    _player->GetTransform().SetLocalPosition(Vec3(0, 0, 0));
    _player->GetTransform().SetLocalRotation(Platform::IdentityQuat());
    Character* character = _player->Character();
    character->RemoveCatchedArrows();
    character->EquipBowAndArrow();
    character->PlayArrowShootMotion([this] { OnCounterArrowRelease(); });
}

void IngameScene::OnCounterArrowRelease() {
    _player->Character()->RemoveEquippedArrow();
    GameFeedback::PlaySe(SoundId::Throw);
    _stageMesh->ShootFromPlayerToAllEnemies(_currentGroupId);
    const auto group = static_cast<std::size_t>(_currentGroupId);
    IngameEvents::CounterArrowsReleased(_currentGroupId,
                                        group < _enemyCountByGroup.size() ? _enemyCountByGroup[group] : 0);
    StartTask(CoWaitForHitToEnemy());
}

Platform::FrameTask IngameScene::CoWaitForHitToEnemy() {
    // The group whose arrows fly: _currentGroupId moves on to the next group at once.
    const int counterGroupId = _currentGroupId;
    if (counterGroupId < _stageMesh->MaxGroupId()) StartTask(CoNextGroup());
    co_await Platform::WaitSeconds{IngameRule::COUNTER_ARROW_MOVE_DURATION_TO_ENEMY};
    if (counterGroupId < _stageMesh->MaxGroupId()) ShowFPHands();
    _player->RemoveShootArrows();
    _stageMesh->BeatEnemies(counterGroupId);
    if (counterGroupId == _stageMesh->MaxGroupId()) StartTask(CoAllBeat());
}

}  // namespace Project
