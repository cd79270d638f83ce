/*
 * Turns the in-game scene's requests into changes on the canvas: which screen shows, where the
 * hand picture and the teaching hint lie, what the countdown reads. Work on the markers, from
 * showing them to dragging and raycasting, is passed on to the marker group, and the match rules
 * stay with the scene. References are filled in through the described fields, checked once at
 * creation, and then one of the two set-up overloads binds the markers and hides what play will
 * show later. Each use of a reference tests it again, so a missing one turns that request into
 * nothing or a neutral answer. Positions come in as screen pixels and are converted here to the
 * canvas's own space.
 */
#include "game/ingame/IngameView.h"

#include "framework/helpers/ObjectExtensionMethods.h"
#include "game/FeelSettings.h"
#include "game/ingame/ScreenView.h"
#include "game/ingame/TargetMarkerGroup.h"
#include "game/ingame/TeachingHint.h"
#include "game/ingame/TimeCounter.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace Project {

namespace {

// Switches the object of a referenced component, when there is one.
template <class T>
void SetActive(const Platform::Handle<T>& handle, bool isActive) {
    if (T* component = handle.Get()) Orvik::SetActiveSafe(component->GetSceneObject(), isActive);
}

}  // namespace

// The same references are listed again in OnCreate, so a field added here needs a row there to be
// reported when unset.
void IngameView::Describe(Platform::ComponentType<IngameView>& type) {
    type.Field("gameCamera", &IngameView::_gameCamera)
        .Field("canvas", &IngameView::_canvas)
        .Field("homeView", &IngameView::_homeView)
        .Field("clearResultView", &IngameView::_clearResultView)
        .Field("clearResultEffect", &IngameView::_clearResultEffect)
        .Field("loseResultView", &IngameView::_loseResultView)
        .Field("targetMarkerGroup", &IngameView::_targetMarkerGroup)
        .Field("timeCounter", &IngameView::_timeCounter)
        .Field("catchTheArrowText", &IngameView::_catchTheArrowText)
        .Field("catchHandImage", &IngameView::_catchHandImage)
        .Field("teachingHint", &IngameView::_teachingHint);
}

// These getters hand out null for an unset reference, so callers test the result, as the scene's
// FindTeachingPath does with the camera and the marker group.
Platform::Camera* IngameView::GameCamera() const { return _gameCamera.Get(); }
Platform::Canvas* IngameView::GetCanvas() const { return _canvas.Get(); }
HomeView* IngameView::GetHomeView() const { return _homeView.Get(); }
ClearResultView* IngameView::GetClearResultView() const { return _clearResultView.Get(); }
LoseResultView* IngameView::GetLoseResultView() const { return _loseResultView.Get(); }
Platform::ParticleSystem* IngameView::ClearResultEffect() const { return _clearResultEffect.Get(); }
TargetMarkerGroup* IngameView::GetTargetMarkerGroup() const { return _targetMarkerGroup.Get(); }
TimeCounter* IngameView::GetTimeCounter() const { return _timeCounter.Get(); }
Platform::Text* IngameView::CatchTheArrowText() const { return _catchTheArrowText.Get(); }
Platform::Image* IngameView::CatchHandImage() const { return _catchHandImage.Get(); }
TeachingHint* IngameView::GetTeachingHint() const { return _teachingHint.Get(); }

void IngameView::OnCreate() {
    // The scene wires gameCamera and clearResultEffect when it places the canvas; a missing one
    // is named here once instead of failing quietly in the middle of a match.
    const std::pair<const char*, bool> references[] = {
        {"gameCamera", static_cast<bool>(_gameCamera)},
        {"canvas", static_cast<bool>(_canvas)},
        {"homeView", static_cast<bool>(_homeView)},
        {"clearResultView", static_cast<bool>(_clearResultView)},
        {"clearResultEffect", static_cast<bool>(_clearResultEffect)},
        {"loseResultView", static_cast<bool>(_loseResultView)},
        {"targetMarkerGroup", static_cast<bool>(_targetMarkerGroup)},
        {"timeCounter", static_cast<bool>(_timeCounter)},
        {"catchTheArrowText", static_cast<bool>(_catchTheArrowText)},
        {"catchHandImage", static_cast<bool>(_catchHandImage)},
        {"teachingHint", static_cast<bool>(_teachingHint)},
    };
    // Logs one line for each unset reference and carries on: two missing fields give two lines,
    // and the rest of the view still works.
    for (const auto& [name, isSet] : references)
        if (!isSet)
            Platform::Log::Errorf("IngameView on '{}' has no {}; that part of the screen does nothing",
                                  GetSceneObject().Name(), name);
}

// The markers are bound only if group, camera and canvas are all there, but the hiding runs either
// way, so the screen starts in the same state.
void IngameView::Initialize(Character& character) {
    TargetMarkerGroup* group = _targetMarkerGroup.Get();
    Platform::Camera* camera = _gameCamera.Get();
    Platform::Canvas* canvas = _canvas.Get();
    if (group && camera && canvas) group->Initialize(*camera, *canvas, character);
    HideAfterBinding();
}

// Same steps for markers placed by anchors instead of a character.
void IngameView::Initialize(const MarkerAnchors& anchors) {
    TargetMarkerGroup* group = _targetMarkerGroup.Get();
    Platform::Camera* camera = _gameCamera.Get();
    Platform::Canvas* canvas = _canvas.Get();
    if (group && camera && canvas) group->Initialize(*camera, *canvas, anchors);
    HideAfterBinding();
}

// Shared end of both set-ups, run after the group is bound because it calls into that group. The
// teaching hint goes too, through HideCatchMarker.
void IngameView::HideAfterBinding() {
    // Read at each set-up, so a test or tool that changes the switch sees it at the next load.
    if (!FeelSettings::Current().handBesideFinger)
        if (Platform::Image* hand = _catchHandImage.Get()) {
            hand->SetSprite(hand->AtlasPath(), HAND_OVER_FINGER_SPRITE);
            // ShowHand places the picture by its pivot, so the pivot decides which point of the
            // sprite lies at the finger. It has to change together with the sprite.
            if (auto* rect = hand->GetSceneObject().GetComponent<Platform::RectTransform>())
                rect->SetPivot({0.5f, HAND_OVER_FINGER_PIVOT_Y});
        }
    HideDodgeMarker();
    HideCatchMarker();
    HideHand();
}

// The marker group's whole object is off while the home view shows; SetPlayingLayout is what turns
// it on again. Without a home view the callback is dropped and never runs.
void IngameView::SetHomeLayout(Platform::Callback onClickNextCallback) {
    SetActive(_homeView, true);
    if (HomeView* home = _homeView.Get()) home->Initialize(std::move(onClickNextCallback));
    SetActive(_targetMarkerGroup, false);
}

void IngameView::SetPlayingLayout() {
    SetActive(_homeView, false);
    SetActive(_targetMarkerGroup, true);
}

void IngameView::SetClearResultLayout(Platform::Callback onClickNextCallback) {
    SetActive(_clearResultView, true);
    if (ClearResultView* clear = _clearResultView.Get()) clear->Initialize(std::move(onClickNextCallback));
    // The effect plays when its object becomes active.
    SetActive(_clearResultEffect, true);
}

// Clears the play screen itself, so it does not matter which window the match was lost in.
// CoDodgeFailed hides the catch markers, hand and counter but not the dodge markers; this hides
// those as well.
void IngameView::SetLoseResultLayout(Platform::Callback onClickNextCallback) {
    HideCatchMarker();
    HideDodgeMarker();
    HideTimeCounter();
    HideHand();
    SetActive(_loseResultView, true);
    if (LoseResultView* lose = _loseResultView.Get()) lose->Initialize(std::move(onClickNextCallback));
}

// False leaves the catch text as it is rather than hiding it; HideTimeCounter is what switches it
// off. The catch window passes true, the dodge window false.
void IngameView::ShowTimeCounter(int initialCounter, bool showTelopForCatch) {
    if (showTelopForCatch) SetActive(_catchTheArrowText, true);
    SetActive(_timeCounter, true);
    if (TimeCounter* counter = _timeCounter.Get()) counter->SetValue(initialCounter);
}

void IngameView::SetTimeCounter(int counter) {
    if (TimeCounter* timeCounter = _timeCounter.Get()) timeCounter->SetValue(counter);
}

void IngameView::HideTimeCounter() {
    SetActive(_catchTheArrowText, false);
    SetActive(_timeCounter, false);
}

// Used for both the hand and the hint, so they share one space. On a canvas that fills a 1000 by
// 2000 screen at scale 1, with its origin in the centre, a touch at (600, 1000) becomes (100, 0).
Platform::Vec2 IngameView::ScreenToCanvas(Platform::Vec2 screenPosition) const {
    Platform::Vec2 local(0, 0);
    const Platform::Canvas* canvas = _canvas.Get();
    if (const Platform::RectTransform* canvasRect = canvas ? canvas->GetRectTransform() : nullptr)
        // On failure the answer is (0, 0): the canvas's centre.
        Platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, screenPosition,
                                                                           canvas->WorldCamera(), local);
    return local;
}

void IngameView::ShowHand(Platform::Vec2 touchPosition) {
    Platform::Image* hand = _catchHandImage.Get();
    if (!hand) return;
    Orvik::SetActiveSafe(hand->GetSceneObject(), true);
    const Platform::Vec2 local = ScreenToCanvas(touchPosition);
    // The point is relative to the canvas's rect but is set relative to the hand's parent, so that
    // parent must share the canvas's origin and scale or the hand drifts from the finger.
    hand->GetTransform().SetLocalPosition({local.x, local.y, 0});
}

void IngameView::ShowTeachingHint(Platform::Vec2 ringScreen, Platform::Vec2 arrowScreen) {
    if (TeachingHint* hint = _teachingHint.Get()) hint->Show(ScreenToCanvas(ringScreen), ScreenToCanvas(arrowScreen));
}

// Called on each frame of a teaching window, since the arrow moves on the screen while the hint
// shows.
void IngameView::UpdateTeachingHint(Platform::Vec2 ringScreen, Platform::Vec2 arrowScreen) {
    if (TeachingHint* hint = _teachingHint.Get())
        hint->SetPath(ScreenToCanvas(ringScreen), ScreenToCanvas(arrowScreen));
}

void IngameView::HideTeachingHint() {
    if (TeachingHint* hint = _teachingHint.Get()) hint->Hide();
}

bool IngameView::IsTeachingHintShown() const {
    const TeachingHint* hint = _teachingHint.Get();
    return hint && hint->IsShown();
}

// Hides only the picture. A drag goes on until EndDrag, which is why the scene calls both when the
// finger lifts.
void IngameView::HideHand() { SetActive(_catchHandImage, false); }

void IngameView::ShowDodgeMarker() {
    if (TargetMarkerGroup* group = _targetMarkerGroup.Get()) group->ShowDodgeMarkers();
}

void IngameView::HideDodgeMarker() {
    if (TargetMarkerGroup* group = _targetMarkerGroup.Get()) group->HideDodgeMarkers();
}

void IngameView::ShowCatchMarker() {
    if (TargetMarkerGroup* group = _targetMarkerGroup.Get()) group->ShowCatchMarkers();
}

// Hiding the hint comes before the group is tested, so it happens even without a marker group.
void IngameView::HideCatchMarker() {
    // The hint points at the markers: it goes with them.
    HideTeachingHint();
    if (TargetMarkerGroup* group = _targetMarkerGroup.Get()) group->HideCatchMarkers();
}

void IngameView::SetEnableDrag(bool isEnable) {
    if (TargetMarkerGroup* group = _targetMarkerGroup.Get()) group->SetEnableDrag(isEnable);
}

void IngameView::StartDrag(CharacterPart characterPart, Platform::Vec2 touchPosition,
                           Platform::Quat dragPlaneRotation) {
    if (TargetMarkerGroup* group = _targetMarkerGroup.Get())
        group->StartDrag(characterPart, touchPosition, dragPlaneRotation);
}

// The dodge window calls this on each held frame without asking IsDragging, so it can arrive when
// the finger went down off every marker.
void IngameView::UpdateDrag(Platform::Vec2 touchPosition) {
    if (TargetMarkerGroup* group = _targetMarkerGroup.Get()) group->UpdateDrag(touchPosition);
}

void IngameView::EndDrag() {
    if (TargetMarkerGroup* group = _targetMarkerGroup.Get()) group->EndDrag();
}

bool IngameView::IsDragging() const {
    const TargetMarkerGroup* group = _targetMarkerGroup.Get();
    return group && group->IsDragging();
}

// Body is the answer without a group. The scene treats whatever is not LeftCatch as the right
// hand, so the result means something only during a drag.
CharacterPart IngameView::GetDraggingPart() const {
    const TargetMarkerGroup* group = _targetMarkerGroup.Get();
    return group ? group->GetDraggingPart() : CharacterPart::Body;
}

// The caller owns the buffer and may read only as many entries as the returned count: 2 means
// results[0] and results[1]. Without a group the count is 0, which ends CheckCatchingArrow before
// it reads any.
int IngameView::RaycastNonAllocFromTargetMarker(std::span<Platform::RayHit> results) const {
    const TargetMarkerGroup* group = _targetMarkerGroup.Get();
    return group ? group->RaycastNonAllocFromTargetMarker(results) : 0;
}

}  // namespace Project
