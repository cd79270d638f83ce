#pragma once
// The root component of the "Ingame" scene and the heart of the game: it builds one match (the
// player, the first-person hands, the camera, the stage for the saved stage number, the home
// screen), runs it as a two-level state machine (a State for the scene, a PlayingPhase for the
// steps of one enemy group's attack) and ends it with the clear or lose screen, whose tap reloads
// the scene.
//
// The scene keeps a local clock: its time scale (1, 0.3 while catching, 0.05 while dodging) slows
// the arrows and the scene's own countdowns, never the engine's clock, the animations, the camera
// blends or the waits of its routines. Every camera move goes through the camera fader.
//
// The class is written in three files, one per part of a group's attack:
//   IngameScene.cpp       loading, the per-frame dispatch, the local clock, AutoPlay, the next
//                         group, the win sequence, the results and the orbiting camera;
//   IngameSceneDodge.cpp  the dodge window, its skip, DodgePlay and the failure sequence;
//   IngameSceneCatch.cpp  the catch window, the catch play and the counter-attack.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/helpers/TransformDataPR.h"
#include "game/SceneBase.h"
#include "game/ingame/IngameRule.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/RayHit.h"
#include "platform/ui/UiHit.h"

namespace Platform {
template <class T>
class ComponentType;
class SceneObject;
}  // namespace Platform

namespace Project {

class CameraFader;
class FirstPersonHand;
class IngameView;
class Player;
class StageMesh;
class TargetMarker;

class IngameScene : public SceneBase {
public:
    // Capacity of the catch ray-hit buffer.
    static constexpr int CATCH_RAYCAST_HIT_NUM = 16;
    // Catch bursts that can show at once (both hands, a group's arrows), and how long each shows.
    static constexpr int CATCH_BURST_POOL_SIZE = 4;
    static constexpr float CATCH_BURST_TIME = 0.4f;
    // The stage template path; "{0:D3}" is the template number, zero-padded to three digits.
    static constexpr const char* STAGE_MESH_PATH_FORMAT = "Ingame/StageMesh/StageMesh_{0:D3}";
    // The scene a result tap reloads.
    static constexpr const char* INGAME_SCENE_NAME = "Ingame";

    // The scene as a whole.
    enum class State : int {
        Loading = 0,      // being set up
        Home = 1,         // the home screen is shown; a tap starts the match
        Playing = 2,      // a match runs; the PlayingPhase tells which step
        DodgeFailed = 3,  // the failure sequence runs (a dodge or catch window ran out)
        CatchFailed = 4,  // declared; nothing enters it (a missed catch runs DodgeFailed)
        AllBeat = 5,      // every group is beaten; the win sequence runs
        LoseResult = 6,   // the lose screen is shown
        ClearResult = 7,  // the clear screen is shown
    };

    // The steps of one group's attack, meaningful while the State is Playing.
    enum class PlayingPhase : int {
        AutoPlay = 0,       // the group draws and shoots at normal speed
        DodgeControl = 1,   // slow motion; the player drags body parts out of the aim lines
        DodgePlay = 2,      // normal speed; the camera returns to its default pose
        CatchControl = 3,   // slow motion; the player drags the hands onto the arrows
        CatchPlay = 4,      // every arrow is caught; a short pause before the throw
        CounterAttack = 5,  // the player throws the arrows back
        ToNextGroup = 6,    // switching to the next group, within one call
    };

    // Registers the scene file's references.
    static void Describe(Platform::ComponentType<IngameScene>& type);

    // Sets the match up (player, hands, camera, stage, home screen) and removes the loading
    // screen; run by the scene framework when the scene becomes the primary one.
    Platform::FrameTask Load() override;

    // The engine's frame time times the local time scale: what every local countdown subtracts.
    float LocalDeltaTime() const;

protected:
    // Runs the per-frame step of the phase in force while the State is Playing.
    void OnFrame() override;

private:
    // Scene tests read and drive the state machine through this.
    friend struct IngameSceneTestAccess;

    // --- loading and the hands (IngameScene.cpp)
    // Instantiates the stage template for stageId under the stage parent and initialises it;
    // false (with one error naming the path) when the template or its StageMesh is missing.
    bool LoadStage(int stageId);
    // The set-up could not go on: shows the lose screen, whose tap reloads the scene.
    void ShowLoadFailure();
    void InitializeFPHands();
    void ShowFPHands();
    void HideFPHands();
    void OnClickHome();
    // The catch burst: its pool made once, and one lent out at a hand's grip for each catch.
    void PrepareCatchBurst();
    void PlayCatchBurst(FirstPersonHand& hand);

    // --- the local clock, state and phase (IngameScene.cpp)
    void SetTimeScale(float timeScale);
    void SetState(State state);
    void SetPlayingPhase(PlayingPhase phase);

    // --- AutoPlay, the next group, the win sequence and the results (IngameScene.cpp)
    void ChangePhaseToAutoPlay();
    Platform::FrameTask CoAutoPlay();
    void UpdateAutoPlay();
    void ChangePhaseToNextGroup();
    Platform::FrameTask CoNextGroup();
    void ChangeStateToAllBeat();
    Platform::FrameTask CoAllBeat();
    void ChangeStateToClearResult();
    void ChangeStateToLoseResult();
    void OnClickClear();
    void OnClickLose();

    // --- the orbiting camera (IngameScene.cpp)
    // Puts the camera on a circle of radius r around center + camPosOfs, at degree (-90 is
    // behind centre on -z, growing angles move towards +x), looking at center + camLookAtOfs.
    void ApplyCameraRotation(Platform::Vec3 center, float r, float degree, Platform::Vec3 camPosOfs,
                             Platform::Vec3 camLookAtOfs);
    // One timed swing from startDegree to endDegree over animDuration local seconds; stops early
    // when the state or the phase changes.
    Platform::FrameTask CoPlayRotationCamera(Platform::Vec3 center, float animDuration, float r, float startDegree,
                                             float endDegree, Platform::Vec3 camPosOfs, Platform::Vec3 camLookAtOfs);
    // An endless orbit in swings of animDuration local seconds at rotationVelocity degrees per
    // local second, starting at startDegree; ends only with the scene.
    Platform::FrameTask CoPlayRotationCameraLoop(Platform::Vec3 center, float animDuration, float rotationVelocity,
                                                 float startDegree);

    // --- the dodge sequence (IngameSceneDodge.cpp)
    void ChangePhaseToDodgeControl();
    void UpdateDodgeControl();
    void SkipDodgeControl();
    void ChangePhaseToDodgePlay();
    Platform::FrameTask CoDodgePlay();
    void ChangeStateToDodgeFailed();
    Platform::FrameTask CoDodgeFailed();

    // --- the catch and counter-attack sequence (IngameSceneCatch.cpp)
    void ChangePhaseToCatchControl();
    Platform::FrameTask CoCatchControl();
    void UpdateCatchControl();
    void CheckCatchingArrow(Platform::Vec2 touchPosition);
    // The teaching hint (IngameSceneTeaching.cpp): whether this catch window teaches the drag, the
    // ring and arrow it points at (false without an arrow in flight), and its start and end.
    bool ShouldTeach() const;
    bool FindTeachingPath(Platform::Vec2& ringScreen, Platform::Vec2& arrowScreen) const;
    void StartTeaching();
    void UpdateTeaching();
    void StopTeaching();
    // Remembers the first catch of a match (and of the install, which ends the teaching).
    void NoteArrowCaught();
    void ChangePhaseToCatchPlay();
    Platform::FrameTask CoCatchPlay();
    void ChangePhaseToCounterAttack();
    Platform::FrameTask CoCounterAttack();
    void OnCounterArrowRelease();
    Platform::FrameTask CoWaitForHitToEnemy();

    // The first target marker among the UI elements under a screen point (front-most first), or null.
    TargetMarker* FindTargetMarker(Platform::Vec2 position);
    // The screen position of finger 0.
    static Platform::Vec2 FingerPosition();
    // The player's character's world position: the centre of every orbit.
    Platform::Vec3 PlayerPosition() const;
    // The count-down value shown for a control timer at a time scale: whole seconds of game
    // time left, rounded up.
    static int CountdownValue(float controlTimer, float timeScale);
    // Writes the count-down to the view, and to the event log when it changed.
    void ShowCountdown(int value, bool showTelopForCatch);
    void SetCountdown(int value);

    // Scene references, set in the scene file.
    Platform::Handle<IngameView> _ingameView;
    Platform::Handle<Platform::SceneObject> _stageParentTrans;
    Platform::Handle<Player> _player;
    Platform::Handle<Platform::SceneObject> _handsTrans;
    Platform::Handle<FirstPersonHand> _leftFPHand;
    Platform::Handle<FirstPersonHand> _rightFPHand;
    Platform::Handle<CameraFader> _cameraFader;
    Platform::Handle<Platform::SceneObject> _dodgeCameraTrans;
    Platform::Handle<Platform::SceneObject> _counterAttackTrans;

    // Run-time state.
    State _state = State::Loading;
    PlayingPhase _playingPhase = PlayingPhase::AutoPlay;
    float _playingPhaseTimer = 0;
    Platform::Handle<StageMesh> _stageMesh;
    int _currentGroupId = 0;
    float _controlTimer = 0;
    Orvik::TransformDataPR _cameraDefaultTransData;
    std::vector<Platform::RayHit> _catchRaycastHits;
    // FindTargetMarker's hits, asked for every frame of a catch window: grown once, then reused.
    std::vector<Platform::UiHit> _touchedUiHits;
    float _localTimeScale = 0;
    float _currCameraRotationDegree = 0;

    // Whether the AutoPlay expiry opens the dodge window; the rule's value, switchable by tests.
    bool _isDodgeControlEnabled = IngameRule::DODGE_CONTROL_ENABLED;
    // The count-down value last written to the event log (-1: none yet).
    int _loggedCountdown = -1;
    // Enemies per group id (index 0 unused), counted at load for the counter-attack's event.
    std::vector<int> _enemyCountByGroup;
    // The teaching hint runs in this catch window; an arrow was caught in this match.
    bool _isTeaching = false;
    bool _hasCaughtInMatch = false;
    // A result tap has started the reload; later taps do nothing.
    bool _isLeaving = false;
};

}  // namespace Project

// The names the event log writes ("Playing", "CatchControl").
template <>
struct Platform::EnumNames<Project::IngameScene::State> {
    using State = Project::IngameScene::State;
    static constexpr std::pair<State, std::string_view> entries[] = {
        {State::Loading, "Loading"},         {State::Home, "Home"},
        {State::Playing, "Playing"},         {State::DodgeFailed, "DodgeFailed"},
        {State::CatchFailed, "CatchFailed"}, {State::AllBeat, "AllBeat"},
        {State::LoseResult, "LoseResult"},   {State::ClearResult, "ClearResult"}};
};
template <>
struct Platform::EnumNames<Project::IngameScene::PlayingPhase> {
    using Phase = Project::IngameScene::PlayingPhase;
    static constexpr std::pair<Phase, std::string_view> entries[] = {
        {Phase::AutoPlay, "AutoPlay"},      {Phase::DodgeControl, "DodgeControl"},
        {Phase::DodgePlay, "DodgePlay"},    {Phase::CatchControl, "CatchControl"},
        {Phase::CatchPlay, "CatchPlay"},    {Phase::CounterAttack, "CounterAttack"},
        {Phase::ToNextGroup, "ToNextGroup"}};
};
