// Loading, the per-frame dispatch, the local clock, AutoPlay, the next group, the win sequence,
// the results and the orbiting camera of the in-game scene.

#include "game/ingame/IngameScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/effects/EffectId.h"
#include "framework/effects/EffectManager.h"
#include "framework/helpers/ObjectExtensionMethods.h"
#include "framework/helpers/ResourcePathFormat.h"
#include "framework/touch/TouchUtility.h"
#include "game/CommonData.h"
#include "game/FeelSettings.h"
#include "game/GameFeedback.h"
#include "game/SceneManager.h"
#include "game/ingame/CameraFader.h"
#include "game/ingame/Character.h"
#include "game/ingame/Enemy.h"
#include "game/ingame/FirstPersonHand.h"
#include "game/ingame/IngameEvents.h"
#include "game/ingame/IngameView.h"
#include "game/ingame/PhysicsLayers.h"
#include "game/ingame/Player.h"
#include "game/ingame/StageMesh.h"
#include "game/ingame/TargetMarker.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/resources/ComponentType.h"
#include "platform/resources/Resources.h"

namespace Project {

using Orvik::TransformDataPR;
using Platform::Vec3;

namespace {

// A group without an enemy never shoots, so play waits at it for ever; the stage rules allow no
// such group (stage-check refuses one), but a stage that has one still loads and waits. Said in
// one line as the stage loads, so the wait is never silent. countByGroup[g] is group g's enemy
// count; play runs groups 1 to max(1, maxGroupId).
void ReportEmptyGroups(int stageId, const std::string& path, const std::vector<int>& countByGroup, int maxGroupId) {
    std::string empty;
    int first = 0;
    for (int group = 1; group <= std::max(1, maxGroupId); ++group) {
        const auto index = static_cast<std::size_t>(group);
        if (index < countByGroup.size() && countByGroup[index] > 0) continue;
        if (first == 0) first = group;
        empty += (empty.empty() ? "" : ", ") + std::to_string(group);
    }
    if (first == 0) return;
    Platform::Log::Warningf("stage {} ('{}'): no enemy in group {}; play will wait at group {} for ever", stageId, path,
                            empty, first);
}

}  // namespace

void IngameScene::Describe(Platform::ComponentType<IngameScene>& type) {
    type.Field("ingameView", &IngameScene::_ingameView);
    type.Field("stageParentTrans", &IngameScene::_stageParentTrans);
    type.Field("player", &IngameScene::_player);
    type.Field("handsTrans", &IngameScene::_handsTrans);
    type.Field("leftFPHand", &IngameScene::_leftFPHand);
    type.Field("rightFPHand", &IngameScene::_rightFPHand);
    type.Field("cameraFader", &IngameScene::_cameraFader);
    type.Field("dodgeCameraTrans", &IngameScene::_dodgeCameraTrans);
    type.Field("counterAttackTrans", &IngameScene::_counterAttackTrans);
}

// --- loading

Platform::FrameTask IngameScene::Load() {
    co_await Orvik::SceneManagement::SceneBase::Load();
    PhysicsLayers::Apply();
    _localTimeScale = 1;
    _player->Initialize();
    // Before the view's set-up: the catch markers bind to the hands as the character's catch parts.
    _player->Character()->SetFPHand(_leftFPHand.Get(), _rightFPHand.Get());
    _player->HideMesh();
    InitializeFPHands();
    // No blend runs yet, so the camera jumps to the anchor.
    _cameraFader->SetCameraFadeDestination(TransformDataPR::FromTransformWorld(_counterAttackTrans->GetTransform()));
    _cameraDefaultTransData = TransformDataPR::FromTransformWorld(_cameraFader->GetTransform());
    _catchRaycastHits.assign(CATCH_RAYCAST_HIT_NUM, Platform::RayHit{});
    _touchedUiHits.reserve(32);
    const bool stageLoaded = LoadStage(SceneManager::Instance()->CommonData()->StageId());
    // The stage's ragdolls will all lie in heaps before long: their contacts' memory is made now,
    // behind the loading screen, and not in the frames of the first fall.
    Platform::Physics::WarmUpContacts();
    _ingameView->Initialize(*_player->Character());
    _ingameView->SetPlayingLayout();
    GameFeedback::PreloadAll();
    PrepareCatchBurst();
    if (stageLoaded) {
        SetState(State::Home);
        _ingameView->SetHomeLayout([this] { OnClickHome(); });
    }
    co_await HideLoading();
    // Shown only once the fade has cleared: a tap that reloads the scene while the loading screen
    // still fades out would leave the loading screen behind.
    if (!stageLoaded) ShowLoadFailure();
}

bool IngameScene::LoadStage(int stageId) {
    const int templateId = IngameRule::CalcStageMeshId(stageId);
    const std::string path = Orvik::FormatResourcePath(STAGE_MESH_PATH_FORMAT, templateId);
    // A missing template, or one without StageMesh, is one error naming the path; the caller
    // shows the lose screen, whose tap loads the scene again.
    StageMesh* stage = Platform::Resources::InstantiateComponent<StageMesh>(path, _stageParentTrans.Get());
    if (!stage) return false;
    _stageMesh = stage;
    _stageMesh->Initialize(_player.Get());
    _currentGroupId = 1;

    // The counter-attack's event reports how many arrows fly; counted once here.
    const auto& enemies = _stageMesh->AllEnemies();
    _enemyCountByGroup.assign(static_cast<std::size_t>(std::max(0, _stageMesh->MaxGroupId())) + 1, 0);
    for (const Platform::Handle<Enemy>& enemy : enemies)
        if (enemy && enemy->GroupId() >= 0 && enemy->GroupId() <= _stageMesh->MaxGroupId())
            ++_enemyCountByGroup[static_cast<std::size_t>(enemy->GroupId())];
    ReportEmptyGroups(stageId, path, _enemyCountByGroup, _stageMesh->MaxGroupId());
    IngameEvents::StageLoaded(stageId, templateId, _stageMesh->MaxGroupId(), static_cast<int>(enemies.size()));
    return true;
}

void IngameScene::ShowLoadFailure() {
    SetState(State::LoseResult);
    _ingameView->SetLoseResultLayout([this] { OnClickLose(); });
}

void IngameScene::InitializeFPHands() {
    _leftFPHand->Initialize();
    _rightFPHand->Initialize();
}

void IngameScene::ShowFPHands() {
    for (FirstPersonHand* hand : {_leftFPHand.Get(), _rightFPHand.Get()}) {
        hand->RemoveArrows();
        hand->ResetTransform();
    }
    Orvik::SetActiveSafe(*_handsTrans, true);
}

void IngameScene::HideFPHands() { Orvik::SetActiveSafe(*_handsTrans, false); }

void IngameScene::PrepareCatchBurst() {
    Orvik::EffectManager* effects = Orvik::EffectManager::Instance();
    // The pool lives on the persistent manager: built on the first load, kept by later ones.
    if (!effects || !FeelSettings::Current().catchBurst || effects->HasPool(EffectId::CATCH)) return;
    effects->AddToPool(EffectId::CATCH, CATCH_BURST_POOL_SIZE);
}

void IngameScene::PlayCatchBurst(FirstPersonHand& hand) {
    Orvik::EffectManager* effects = Orvik::EffectManager::Instance();
    if (!effects || !FeelSettings::Current().catchBurst) return;
    Platform::Transform* at = hand.WeaponTrans() ? hand.WeaponTrans() : &hand.GetTransform();
    if (std::shared_ptr<Orvik::EffectPoolElement> burst = effects->StartPlayPool(EffectId::CATCH, at))
        effects->EndPlayPool(burst, CATCH_BURST_TIME);
}

void IngameScene::OnClickHome() {
    GameFeedback::PlaySe(SoundId::Tap);
    GameFeedback::StartMatchMusic();
    SetState(State::Playing);
    _ingameView->SetPlayingLayout();
    StartTask(CoAutoPlay());
}

// --- the per-frame dispatch, the local clock, state and phase

void IngameScene::OnFrame() {
    if (_state != State::Playing) return;
    switch (_playingPhase) {
        case PlayingPhase::AutoPlay:
            UpdateAutoPlay();
            break;
        case PlayingPhase::DodgeControl:
            UpdateDodgeControl();
            break;
        case PlayingPhase::CatchControl:
            UpdateCatchControl();
            break;
        default:
            break;  // the other phases run in their routines
    }
}

float IngameScene::LocalDeltaTime() const { return Platform::Time::DeltaTime() * _localTimeScale; }

void IngameScene::SetTimeScale(float timeScale) {
    _localTimeScale = timeScale;
    if (StageMesh* stage = _stageMesh.Get()) stage->SetTimeScale(timeScale);
    IngameEvents::TimeScale(timeScale);
}

void IngameScene::SetState(State state) {
    _state = state;
    IngameEvents::IngameState(state);
}

void IngameScene::SetPlayingPhase(PlayingPhase phase) {
    _playingPhase = phase;
    IngameEvents::IngamePhase(phase, _currentGroupId);
}

// --- AutoPlay and the next group

void IngameScene::ChangePhaseToAutoPlay() { StartTask(CoAutoPlay()); }

Platform::FrameTask IngameScene::CoAutoPlay() {
    SetPlayingPhase(PlayingPhase::AutoPlay);
    _playingPhaseTimer = IngameRule::SLOW_MOTION_START_TIME_FROM_ARROW_SHOOT;
    co_await Platform::WaitSeconds{IngameRule::ARROW_SHOT_DELAY * _localTimeScale};
    _stageMesh->PlayEnemiesArrowMotion(_currentGroupId);
}

void IngameScene::UpdateAutoPlay() {
    // The timer only runs once the group has an arrow out.
    if (_stageMesh->CountEnemyShootArrows(_currentGroupId) <= 0) return;
    _playingPhaseTimer -= LocalDeltaTime();
    if (_playingPhaseTimer > 0) return;
    if (_isDodgeControlEnabled) {
        ChangePhaseToDodgeControl();
        return;
    }
    SkipDodgeControl();
    StartTask(CoDodgePlay());
}

void IngameScene::ChangePhaseToNextGroup() { StartTask(CoNextGroup()); }

Platform::FrameTask IngameScene::CoNextGroup() {
    SetPlayingPhase(PlayingPhase::ToNextGroup);
    _controlTimer = 0;
    _player->Character()->HideMesh();
    _currentGroupId += 1;
    StartTask(CoAutoPlay());
    co_return;
}

// --- the win sequence and the results

void IngameScene::ChangeStateToAllBeat() { StartTask(CoAllBeat()); }

Platform::FrameTask IngameScene::CoAllBeat() {
    SetState(State::AllBeat);
    co_await Platform::WaitSeconds{IngameRule::ALL_BEAT_TO_WIN_MOTION_TIME};
    _cameraFader->PlayCameraFade(0.5f, _cameraDefaultTransData);
    co_await Platform::WaitSeconds{0.5f};
    _player->PlayWinMotion();
    ChangeStateToClearResult();
    co_await CoPlayRotationCameraLoop(PlayerPosition(), IngameRule::WIN_ROTATION_CAMERA_ROTATION_TIME,
                                      IngameRule::WIN_ROTATION_CAMERA_ROTATION_VELOCITY,
                                      IngameRule::DODGE_PLAY_ROTATION_CAMERA_ROTATION_START);
}

void IngameScene::ChangeStateToClearResult() {
    SetState(State::ClearResult);
    GameFeedback::StopMatchMusic();
    GameFeedback::PlaySe(SoundId::Clear);
    _ingameView->SetClearResultLayout([this] {
        GameFeedback::PlaySe(SoundId::Tap);
        OnClickClear();
    });
}

void IngameScene::ChangeStateToLoseResult() {
    SetState(State::LoseResult);
    // Lost without a single catch: the drag may not have been understood, so teach it again.
    if (!_hasCaughtInMatch && FeelSettings::Current().teachingHint)
        SceneManager::Instance()->CommonData()->SetShouldTeachAgain(true);
    GameFeedback::StopMatchMusic();
    GameFeedback::PlaySe(SoundId::Lose);
    _ingameView->SetLoseResultLayout([this] {
        GameFeedback::PlaySe(SoundId::Tap);
        OnClickLose();
    });
}

void IngameScene::OnClickClear() {
    // The scene change ignores later taps, but each would still add a stage: only the first counts.
    if (_isLeaving) return;
    _isLeaving = true;
    CommonData* data = SceneManager::Instance()->CommonData();
    data->SetStageId(IngameRule::NextStageId(data->StageId()));
    data->SavePlayData();
    GotoNextScene(INGAME_SCENE_NAME);
}

void IngameScene::OnClickLose() {
    _isLeaving = true;
    GotoNextScene(INGAME_SCENE_NAME);
}

// --- the orbiting camera

void IngameScene::ApplyCameraRotation(Vec3 center, float r, float degree, Vec3 camPosOfs, Vec3 camLookAtOfs) {
    _currCameraRotationDegree = degree;
    const Vec3 b = center + camPosOfs;
    const float a = degree * static_cast<float>(std::numbers::pi / 180.0);
    const Vec3 p(b.x + r * std::cos(a), b.y, b.z + r * std::sin(a));
    const Platform::Quat q = Platform::LookRotation(center + camLookAtOfs - p);
    _cameraFader->SetCameraFadeDestination(TransformDataPR{p, q});
}

Platform::FrameTask IngameScene::CoPlayRotationCamera(Vec3 center, float animDuration, float r, float startDegree,
                                                      float endDegree, Vec3 camPosOfs, Vec3 camLookAtOfs) {
    float animTimer = animDuration;
    const State prevState = _state;
    const PlayingPhase prevPlayingPhase = _playingPhase;
    while (true) {
        if (animTimer <= 0) co_return;  // the value before this frame's decrement
        animTimer = std::max(0.0f, animTimer - LocalDeltaTime());
        const float t = std::clamp((animDuration - animTimer) / animDuration, 0.0f, 1.0f);
        const float degree = startDegree + (endDegree - startDegree) * t;
        // Another operation moved the state machine on: this swing is stale.
        if (_state != prevState || _playingPhase != prevPlayingPhase) co_return;
        ApplyCameraRotation(center, r, degree, camPosOfs, camLookAtOfs);
        co_await Platform::NextFrame{};
    }
}

Platform::FrameTask IngameScene::CoPlayRotationCameraLoop(Vec3 center, float animDuration, float rotationVelocity,
                                                          float startDegree) {
    // A blend out of the present pose; the first swing moves its destination, so the camera eases
    // into the orbit.
    _cameraFader->PlayCameraFade(0.5f, TransformDataPR::FromTransformLocal(_cameraFader->GetTransform()));
    // A swing of no length would end at once, and the loop would never give the frame back.
    if (animDuration <= 0) co_return;
    while (true) {
        const float endDegree = startDegree + rotationVelocity * animDuration;
        co_await CoPlayRotationCamera(center, animDuration, IngameRule::DODGE_PLAY_ROTATION_CAMERA_R, startDegree,
                                      endDegree, IngameRule::DODGE_PLAY_ROTATION_CAMERA_POSITION_OFFSET,
                                      IngameRule::DODGE_PLAY_ROTATION_CAMERA_LOOKAT_OFFSET);
        startDegree = endDegree;
    }
}

// --- helpers

TargetMarker* IngameScene::FindTargetMarker(Platform::Vec2 position) {
    Orvik::TouchUtility::GetTouchedUIList(position, _touchedUiHits);
    for (const Platform::UiHit& hit : _touchedUiHits)
        if (Platform::SceneObject* object = hit.sceneObject.Get())
            if (TargetMarker* marker = object->GetComponent<TargetMarker>()) return marker;
    return nullptr;
}

Platform::Vec2 IngameScene::FingerPosition() {
    const Vec3 p = Orvik::TouchUtility::Instance()->GetTouchPosition(0);
    return {p.x, p.y};
}

Vec3 IngameScene::PlayerPosition() const { return _player->GetTransform().Position(); }

int IngameScene::CountdownValue(float controlTimer, float timeScale) {
    return static_cast<int>(std::ceil(controlTimer / timeScale));
}

void IngameScene::ShowCountdown(int value, bool showTelopForCatch) {
    _ingameView->ShowTimeCounter(value, showTelopForCatch);
    if (value != _loggedCountdown) IngameEvents::Countdown(value);
    _loggedCountdown = value;
}

void IngameScene::SetCountdown(int value) {
    _ingameView->SetTimeCounter(value);
    if (value != _loggedCountdown) IngameEvents::Countdown(value);
    _loggedCountdown = value;
}

}  // namespace Project
