#pragma once
// Scene tests of the in-game scene: the real game booted from its scene files, driven by
// scripted touches, with a look inside the scene's state machine.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/CommonData.h"
#include "game/GameComponents.h"
#include "game/SceneManager.h"
#include "game/ingame/CameraFader.h"
#include "game/ingame/FirstPersonHand.h"
#include "game/ingame/IngameScene.h"
#include "game/ingame/IngameView.h"
#include "game/ingame/Player.h"
#include "game/ingame/StageMesh.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/resources/JsonSceneSource.h"
#include "platform/resources/Resources.h"
#include "storage/SaveStore.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace Project {

// The scene's private state, for tests only.
struct IngameSceneTestAccess {
    using State = IngameScene::State;
    using Phase = IngameScene::PlayingPhase;

    static State GetState(const IngameScene& s) { return s._state; }
    static Phase GetPhase(const IngameScene& s) { return s._playingPhase; }
    static int Group(const IngameScene& s) { return s._currentGroupId; }
    static float ControlTimer(const IngameScene& s) { return s._controlTimer; }
    static float PlayingPhaseTimer(const IngameScene& s) { return s._playingPhaseTimer; }
    static float LocalTimeScale(const IngameScene& s) { return s._localTimeScale; }
    static float CameraDegree(const IngameScene& s) { return s._currCameraRotationDegree; }
    static StageMesh* Stage(const IngameScene& s) { return s._stageMesh.Get(); }
    static Player* GetPlayer(const IngameScene& s) { return s._player.Get(); }
    static IngameView* View(const IngameScene& s) { return s._ingameView.Get(); }
    static CameraFader* Fader(const IngameScene& s) { return s._cameraFader.Get(); }
    static Platform::SceneObject* Hands(const IngameScene& s) { return s._handsTrans.Get(); }
    static FirstPersonHand* Hand(const IngameScene& s, bool left) {
        return (left ? s._leftFPHand : s._rightFPHand).Get();
    }
    static Platform::SceneObject* CounterAttackAnchor(const IngameScene& s) { return s._counterAttackTrans.Get(); }
    static std::size_t CatchBufferSize(const IngameScene& s) { return s._catchRaycastHits.size(); }

    // The dodge rule as the scene plays it; the shipped rule stays as it is.
    static void SetDodgeControlEnabled(IngameScene& s, bool enabled) { s._isDodgeControlEnabled = enabled; }
    static void SetControlTimer(IngameScene& s, float value) { s._controlTimer = value; }
    static void SetPhase(IngameScene& s, Phase phase) { s.SetPlayingPhase(phase); }
    static void SetCameraFader(IngameScene& s, CameraFader* fader) { s._cameraFader = fader; }
    static void SetTimeScale(IngameScene& s, float value) { s._localTimeScale = value; }
    // The clear screen's tap, without playing the stage through.
    static void ClickClear(IngameScene& s) { s.OnClickClear(); }

    static void ApplyCameraRotation(IngameScene& s, Platform::Vec3 center, float r, float degree, Platform::Vec3 posOfs,
                                    Platform::Vec3 lookAtOfs) {
        s.ApplyCameraRotation(center, r, degree, posOfs, lookAtOfs);
    }
    static Platform::TaskHandle StartSwing(IngameScene& s, float duration, float from, float to) {
        return s.StartTask(s.CoPlayRotationCamera(Platform::Vec3(0, 0, 0), duration, 3, from, to,
                                                  Platform::Vec3(0, 2, 0), Platform::Vec3(0, 1.2f, 0)));
    }
};

}  // namespace Project

namespace IngameTest {

using Access = Project::IngameSceneTestAccess;
using State = Project::IngameScene::State;
using Phase = Project::IngameScene::PlayingPhase;

// The real game from the boot scene on, at a fixed frame time, with a private data folder.
class GameFixture : public ::testing::Test {
public:
    static constexpr float Dt = 1.0f / 60;

    GameFixture();
    ~GameFixture() override;

    // Boots (after setting the saved stage number) and runs until the home screen waits.
    void BootToHome(int stageId = 1);
    // The in-game scene component, or null while none is loaded.
    Project::IngameScene* Scene() const;
    Project::CommonData& Data() const { return *Project::SceneManager::Instance()->CommonData(); }

    void Frames(int count);
    // Runs frames until pred holds (checked after each frame); false after maxSeconds.
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds);
    float Now() { return static_cast<float>(world.GetClock().GameTime()); }

    // A finger tap (down, then up one frame later) at the screen's centre or a point.
    void Tap(Platform::Vec2 at = Platform::Vec2(270, 480));
    void FingerDown(Platform::Vec2 at);
    void FingerMove(Platform::Vec2 at);
    void FingerUp(Platform::Vec2 at);

    // From the home screen: taps and waits for the current group's catch window.
    bool StartAndWaitForCatchWindow(float maxSeconds = 8);
    // In a catch window: presses a catch marker (the right one unless told) and drags it over every arrow of the
    // group, as a person would; true once the window closed with every arrow caught.
    bool CatchEveryArrow(bool withLeftHand = false);
    // Screen positions of the catch marker of that side and of the enemies' arrows in flight.
    Platform::Vec2 CatchMarkerOnScreen(bool left) const;
    std::vector<Platform::Vec2> ArrowsOnScreen() const;

    QuiverTest::TempDataFolder data;
    StorageTest::ScopedTestKeys keys;
    Platform::World world;
};

}  // namespace IngameTest
