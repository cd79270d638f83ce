/*
 * Sorts a character's touch markers into a dodge set and a catch set, and routes dragging to one
 * marker of the set shown last. Initialize must fill the sets before a show has anything to
 * display. Showing a set makes it current, StartDrag picks the marker for a part from it, and
 * later updates and raycasts go to that marker until the drag ends or a set is hidden.
 */
#include "game/ingame/TargetMarkerGroup.h"

#include "framework/helpers/ObjectExtensionMethods.h"
#include "game/ingame/Character.h"
#include "game/ingame/TargetMarker.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/ComponentType.h"

namespace Project {

namespace {

// Indexed by the same number that Initialize casts to CharacterPart, so the names must stay in the
// enumeration's order or the error log names the wrong part.
const char* const PartNames[MarkerAnchors::PartCount] = {"Head",     "Body",      "LeftHand",  "RightHand",
                                                         "LeftFoot", "RightFoot", "LeftCatch", "RightCatch"};

}  // namespace

void TargetMarkerGroup::Describe(Platform::ComponentType<TargetMarkerGroup>& type) {
    type.Field("headMarker", &TargetMarkerGroup::_headMarker)
        .Field("bodyMarker", &TargetMarkerGroup::_bodyMarker)
        .Field("leftHandMarker", &TargetMarkerGroup::_leftHandMarker)
        .Field("rightHandMarker", &TargetMarkerGroup::_rightHandMarker)
        .Field("leftFootMarker", &TargetMarkerGroup::_leftFootMarker)
        .Field("rightFootMarker", &TargetMarkerGroup::_rightFootMarker)
        .Field("leftCatchMarker", &TargetMarkerGroup::_leftCatchMarker)
        .Field("rightCatchMarker", &TargetMarkerGroup::_rightCatchMarker);
}

// Null when the template wired no marker for the part, or when the value matches no case.
TargetMarker* TargetMarkerGroup::MarkerOf(CharacterPart part) const {
    switch (part) {
        case CharacterPart::Head:
            return _headMarker.Get();
        case CharacterPart::Body:
            return _bodyMarker.Get();
        case CharacterPart::LeftHand:
            return _leftHandMarker.Get();
        case CharacterPart::RightHand:
            return _rightHandMarker.Get();
        case CharacterPart::LeftFoot:
            return _leftFootMarker.Get();
        case CharacterPart::RightFoot:
            return _rightFootMarker.Get();
        case CharacterPart::LeftCatch:
            return _leftCatchMarker.Get();
        case CharacterPart::RightCatch:
            return _rightCatchMarker.Get();
    }
    return nullptr;
}

void TargetMarkerGroup::Initialize(Platform::Camera& gameCamera, Platform::Canvas& canvas, Character& character) {
    // Read now: the catch transforms are the first-person hands only once SetFPHand has run.
    MarkerAnchors anchors;
    // In each pair the first transform is the one a drag moves, the second the one the marker is
    // drawn over.
    anchors[CharacterPart::Head] = {character.HeadTrans(), character.HeadMarkerTrans()};
    anchors[CharacterPart::Body] = {character.BodyTrans(), character.BodyMarkerTrans()};
    anchors[CharacterPart::LeftHand] = {character.LeftHandTrans(), character.LeftHandMarkerTrans()};
    anchors[CharacterPart::RightHand] = {character.RightHandTrans(), character.RightHandMarkerTrans()};
    anchors[CharacterPart::LeftFoot] = {character.LeftFootTrans(), character.LeftFootMarkerTrans()};
    anchors[CharacterPart::RightFoot] = {character.RightFootTrans(), character.RightFootMarkerTrans()};
    anchors[CharacterPart::LeftCatch] = {character.LeftCatchTrans(), character.LeftCatchMarkerTrans()};
    anchors[CharacterPart::RightCatch] = {character.RightCatchTrans(), character.RightCatchMarkerTrans()};
    Initialize(gameCamera, canvas, anchors);
}

void TargetMarkerGroup::Initialize(Platform::Camera& gameCamera, Platform::Canvas& canvas,
                                   const MarkerAnchors& anchors) {
    // Emptied first so that a second call does not list a marker twice. The current-set pointer
    // refers to the list itself, so a set already shown stays current with its new contents.
    _dodgeTargetMarkers.clear();
    _catchTargetMarkers.clear();
    for (int i = 0; i < MarkerAnchors::PartCount; ++i) {
        const auto part = static_cast<CharacterPart>(i);
        const MarkerAnchors::Anchor& anchor = anchors[part];
        TargetMarker* marker = MarkerOf(part);
        // A missing marker is reported ahead of a missing transform, and "no part transform"
        // covers either half of the anchor being null.
        if (!marker || !anchor.part || !anchor.marker) {
            // A template or rig without this part: the rest of the markers still work.
            Platform::Log::Errorf("TargetMarkerGroup on '{}': {} has {}; that marker is left out",
                                  GetSceneObject().Name(), PartNames[i], marker ? "no part transform" : "no marker");
            continue;
        }
        marker->Initialize(part, gameCamera, canvas, *anchor.part, *anchor.marker);
        // With all eight parts present, the two catch markers go to one list and the other six to
        // the dodge list.
        const bool isCatch = part == CharacterPart::LeftCatch || part == CharacterPart::RightCatch;
        (isCatch ? _catchTargetMarkers : _dodgeTargetMarkers).emplace_back(marker);
    }
}

void TargetMarkerGroup::ShowDodgeMarkers() { Show(_dodgeTargetMarkers); }
void TargetMarkerGroup::ShowCatchMarkers() { Show(_catchTargetMarkers); }
void TargetMarkerGroup::HideDodgeMarkers() { Hide(_dodgeTargetMarkers); }
void TargetMarkerGroup::HideCatchMarkers() { Hide(_catchTargetMarkers); }

// The other set is not hidden here: if both are shown, both stay visible but only the later one
// takes drags.
void TargetMarkerGroup::Show(MarkerList& list) {
    _currentTargetMarkers = &list;
    for (const auto& handle : list)
        if (TargetMarker* marker = handle.Get()) {
            // Activation has to come first, because FadeIn returns at once for an object that is
            // inactive in the hierarchy.
            Orvik::SetActiveSafe(marker->GetSceneObject(), true);
            marker->FadeIn();
        }
}

void TargetMarkerGroup::Hide(MarkerList& list) {
    for (const auto& handle : list)
        if (TargetMarker* marker = handle.Get()) Orvik::SetActiveSafe(marker->GetSceneObject(), false);
    // Whichever set was current: hiding either one ends dragging input until a set is shown, and
    // the drag itself, so a finger still down when the window closed drags nothing in the next.
    EndDrag();
    _currentTargetMarkers = nullptr;
}

// Passing true freezes the current set's markers in place; it does not start a drag. With no set
// current the call has no effect, so a freeze must be lifted before hiding, or after the set is
// shown again.
void TargetMarkerGroup::SetEnableDrag(bool isEnable) {
    if (!_currentTargetMarkers) return;
    for (const auto& handle : *_currentTargetMarkers)
        if (TargetMarker* marker = handle.Get()) marker->SetEnableDrag(isEnable);
}

void TargetMarkerGroup::StartDrag(CharacterPart part, Platform::Vec2 touchPosition, Platform::Quat dragPlaneRotation) {
    if (!_currentTargetMarkers) return;
    // Any earlier drag is dropped before the search. Asking for Head while the catch set is
    // current finds no match and leaves nothing dragged.
    _draggingMarker = nullptr;
    for (const auto& handle : *_currentTargetMarkers) {
        TargetMarker* marker = handle.Get();
        if (!marker || marker->Part() != part) continue;
        _draggingMarker = marker;
        marker->StartDrag(touchPosition, dragPlaneRotation);
        return;
    }
}

// Positions are measured from the drag's start, not from the last call: at scale 1, updates at 100
// and then 150 pixels leave the part 0.3 units away, not 0.5.
void TargetMarkerGroup::UpdateDrag(Platform::Vec2 touchPosition) {
    if (!_currentTargetMarkers) return;
    if (TargetMarker* marker = _draggingMarker.Get()) marker->UpdateDrag(touchPosition);
}

// Needs no current set and may be called when nothing is dragged.
void TargetMarkerGroup::EndDrag() {
    if (TargetMarker* marker = _draggingMarker.Get()) marker->EndDrag();
    _draggingMarker = nullptr;
}

TargetMarker* TargetMarkerGroup::DraggingMarker() const { return _draggingMarker.Get(); }

bool TargetMarkerGroup::IsDragging() const { return _draggingMarker.Get() != nullptr; }

// Check IsDragging first to tell a real Body drag from none.
CharacterPart TargetMarkerGroup::GetDraggingPart() const {
    const TargetMarker* marker = _draggingMarker.Get();
    // The enumeration has no value for "nothing dragged"; callers take Body for it.
    return marker ? marker->Part() : CharacterPart::Body;
}

// The ray passes through the dragged marker's own spot, not the finger's. Without a drag it
// returns 0 and leaves results untouched.
int TargetMarkerGroup::RaycastNonAllocFromTargetMarker(std::span<Platform::RayHit> results) const {
    const TargetMarker* marker = _draggingMarker.Get();
    return marker ? marker->RaycastNonAllocFromTargetMarker(results) : 0;
}

}  // namespace Project
