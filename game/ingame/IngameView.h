#pragma once
// The single front for everything the in-game scene shows on its canvas: the home screen, the
// target markers (through TargetMarkerGroup), the count-down with the catch caption, the hand
// picture under the finger, and the clear and lose screens with the clear celebration. The scene
// never touches those objects itself; it switches layouts and forwards marker requests here.
//
// The view sits on the root of the canvas template "Ingame/UI/IngameCanvas"; the scene that
// places the template sets gameCamera and clearResultEffect through its override.
//
//   view.Initialize(player.Character());   // binds the markers, hides them and the hand
//   view.SetPlayingLayout();
//   view.SetHomeLayout([this] { StartPlay(); });

#include <span>

#include "game/ingame/CharacterPart.h"
#include "game/ingame/MarkerAnchors.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {
class Camera;
class Canvas;
class Image;
class ParticleSystem;
class RayHit;
class Text;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class Character;
class ClearResultView;
class HomeView;
class LoseResultView;
class TargetMarkerGroup;
class TeachingHint;
class TimeCounter;

class IngameView : public Platform::Component {
public:
    // The template's resource path.
    static constexpr const char* CANVAS_TEMPLATE_PATH = "Ingame/UI/IngameCanvas";
    // The template draws the hand under the finger as an outline hanging below the fingertip, so
    // the ring's top half and the arrows coming down stay in sight. With handBesideFinger off in
    // FeelSettings it is the filled hand standing over the finger point instead.
    static constexpr const char* HAND_OVER_FINGER_SPRITE = "HandPointer";
    static constexpr float HAND_OVER_FINGER_PIVOT_Y = 0.12f;

    // Registers the fields: gameCamera, canvas, homeView, clearResultView, clearResultEffect, teachingHint,
    // loseResultView, targetMarkerGroup, timeCounter, catchTheArrowText, catchHandImage.
    static void Describe(Platform::ComponentType<IngameView>& type);

    // Layouts.
    // Binds the markers to the character (after Character::SetFPHand), then hides the dodge
    // markers, the catch markers and the hand.
    void Initialize(Character& character);
    // The same with the part transforms given directly (tests, tools).
    void Initialize(const MarkerAnchors& anchors);
    // Shows the home screen with this tap action and hides the marker group.
    void SetHomeLayout(Platform::Callback onClickNextCallback);
    // Hides the home screen and shows the marker group.
    void SetPlayingLayout();
    // Shows the clear screen with this tap action and its celebration; markers, count-down and
    // hand stay as they are.
    void SetClearResultLayout(Platform::Callback onClickNextCallback);
    // Hides the markers, the count-down with its caption and the hand, then shows the lose
    // screen with this tap action.
    void SetLoseResultLayout(Platform::Callback onClickNextCallback);

    // Count-down.
    // Shows the count-down at initialCounter; with showTelopForCatch also the catch caption
    // (false leaves the caption as it is).
    void ShowTimeCounter(int initialCounter, bool showTelopForCatch);
    // Sets the count-down's number.
    void SetTimeCounter(int counter);
    // Hides the caption, then the count-down.
    void HideTimeCounter();

    // Hand picture.
    // Shows the hand at a screen point (pixels, bottom-left origin); a point that cannot be
    // converted puts it at the canvas's centre.
    void ShowHand(Platform::Vec2 touchPosition);
    void HideHand();

    // The teaching hint, from the ring at one screen point to the arrow's path at another
    // (pixels, bottom-left origin); hiding the catch markers hides it too.
    void ShowTeachingHint(Platform::Vec2 ringScreen, Platform::Vec2 arrowScreen);
    void UpdateTeachingHint(Platform::Vec2 ringScreen, Platform::Vec2 arrowScreen);
    void HideTeachingHint();
    bool IsTeachingHintShown() const;

    // Markers: single calls to the marker group.
    void ShowDodgeMarker();
    void HideDodgeMarker();
    void ShowCatchMarker();
    void HideCatchMarker();
    void SetEnableDrag(bool isEnable);
    void StartDrag(CharacterPart characterPart, Platform::Vec2 touchPosition, Platform::Quat dragPlaneRotation);
    void UpdateDrag(Platform::Vec2 touchPosition);
    void EndDrag();
    CharacterPart GetDraggingPart() const;
    // True while a marker is dragged.
    bool IsDragging() const;
    int RaycastNonAllocFromTargetMarker(std::span<Platform::RayHit> results) const;

    // The parts, for tests and tools; null where the template gives none.
    Platform::Camera* GameCamera() const;
    Platform::Canvas* GetCanvas() const;
    HomeView* GetHomeView() const;
    ClearResultView* GetClearResultView() const;
    LoseResultView* GetLoseResultView() const;
    Platform::ParticleSystem* ClearResultEffect() const;
    TargetMarkerGroup* GetTargetMarkerGroup() const;
    TimeCounter* GetTimeCounter() const;
    Platform::Text* CatchTheArrowText() const;
    Platform::Image* CatchHandImage() const;
    TeachingHint* GetTeachingHint() const;

protected:
    // Names every reference the template or scene left unset, once.
    void OnCreate() override;

private:
    // Hides the marker sets and the hand after the markers were bound.
    void HideAfterBinding();
    // A screen point (pixels) in the canvas's own units; the canvas's centre when it cannot be converted.
    Platform::Vec2 ScreenToCanvas(Platform::Vec2 screenPosition) const;

    Platform::Handle<Platform::Camera> _gameCamera;
    Platform::Handle<Platform::Canvas> _canvas;
    Platform::Handle<HomeView> _homeView;
    Platform::Handle<ClearResultView> _clearResultView;
    Platform::Handle<Platform::ParticleSystem> _clearResultEffect;
    Platform::Handle<LoseResultView> _loseResultView;
    Platform::Handle<TargetMarkerGroup> _targetMarkerGroup;
    Platform::Handle<TimeCounter> _timeCounter;
    Platform::Handle<Platform::Text> _catchTheArrowText;
    Platform::Handle<Platform::Image> _catchHandImage;
    Platform::Handle<TeachingHint> _teachingHint;
};

}  // namespace Project
