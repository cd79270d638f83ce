#pragma once
// The eight target markers of the in-game canvas: six dodge markers over the character's body
// parts and two catch markers over the first-person hands. Shows and hides one set at a time,
// remembers which marker is being dragged and forwards drags and ray casts to it.
//
//   group.Initialize(camera, canvas, player.Character());  // after Character::SetFPHand
//   group.ShowCatchMarkers();
//   group.StartDrag(CharacterPart::LeftCatch, finger, cameraRotation);
//   group.UpdateDrag(finger);
//   int n = group.RaycastNonAllocFromTargetMarker(hits);
//   group.EndDrag();

#include <span>
#include <vector>

#include "game/ingame/CharacterPart.h"
#include "game/ingame/MarkerAnchors.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {
class Camera;
class Canvas;
class RayHit;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class Character;
class TargetMarker;

class TargetMarkerGroup : public Platform::Component {
public:
    // Registers the template's fields: the eight markers (headMarker ... rightCatchMarker).
    static void Describe(Platform::ComponentType<TargetMarkerGroup>& type);

    // Binds every marker to the character's part and marker transforms as they are now (so
    // Character::SetFPHand must have run: the catch parts are the first-person hands) and
    // builds the dodge list (Head ... RightFoot) and the catch list (LeftCatch, RightCatch).
    void Initialize(Platform::Camera& gameCamera, Platform::Canvas& canvas, Character& character);
    // The same from the transforms directly, indexed by part. A marker field or an anchor left
    // unset is reported once and that marker is left out of its list.
    void Initialize(Platform::Camera& gameCamera, Platform::Canvas& canvas, const MarkerAnchors& anchors);

    // Makes the set current, activates each of its markers and fades each in.
    void ShowDodgeMarkers();
    void ShowCatchMarkers();
    // Deactivates the set's markers and leaves no set current, whichever was. Any drag ends with
    // it: a drag never outlives the window it began in, so the next window's first touch must
    // land on a marker to move one.
    void HideDodgeMarkers();
    void HideCatchMarkers();

    // Freezes (true) or frees the current set's markers; nothing without a current set.
    void SetEnableDrag(bool isEnable);
    // Drags the current set's marker of that part from a screen point on the plane of the
    // rotation; with no current set nothing changes, and a part not in the set drags nothing.
    void StartDrag(CharacterPart part, Platform::Vec2 touchPosition, Platform::Quat dragPlaneRotation);
    // Moves the dragged marker's part; nothing without a current set or a dragged marker.
    void UpdateDrag(Platform::Vec2 touchPosition);
    // Forgets the dragged marker, whether or not a set is current.
    void EndDrag();
    // True while a marker is dragged.
    bool IsDragging() const;
    // The dragged marker's part; Body when none is dragged.
    CharacterPart GetDraggingPart() const;
    // The dragged marker's ray cast into results; 0 when none is dragged.
    int RaycastNonAllocFromTargetMarker(std::span<Platform::RayHit> results) const;

    // Read-only views for tests and tools.
    // The marker of a part, or null when the template has none.
    TargetMarker* MarkerOf(CharacterPart part) const;
    // The marker being dragged, or null.
    TargetMarker* DraggingMarker() const;
    // True while the dodge set (or the catch set) is current.
    bool IsDodgeSetCurrent() const { return _currentTargetMarkers == &_dodgeTargetMarkers; }
    bool IsCatchSetCurrent() const { return _currentTargetMarkers == &_catchTargetMarkers; }

private:
    using MarkerList = std::vector<Platform::Handle<TargetMarker>>;

    void Show(MarkerList& list);
    void Hide(MarkerList& list);

    Platform::Handle<TargetMarker> _headMarker;
    Platform::Handle<TargetMarker> _bodyMarker;
    Platform::Handle<TargetMarker> _leftHandMarker;
    Platform::Handle<TargetMarker> _rightHandMarker;
    Platform::Handle<TargetMarker> _leftFootMarker;
    Platform::Handle<TargetMarker> _rightFootMarker;
    Platform::Handle<TargetMarker> _leftCatchMarker;
    Platform::Handle<TargetMarker> _rightCatchMarker;
    MarkerList _dodgeTargetMarkers;
    MarkerList _catchTargetMarkers;
    MarkerList* _currentTargetMarkers = nullptr;
    Platform::Handle<TargetMarker> _draggingMarker;
};

}  // namespace Project
