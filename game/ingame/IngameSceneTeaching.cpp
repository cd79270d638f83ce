// The teaching hint of the in-game scene: when a catch window teaches the drag, where its finger
// presses and drags, and the catch that ends the teaching for good. None of it changes the
// match's states, phases or timings.

#include <limits>

#include "game/CommonData.h"
#include "game/FeelSettings.h"
#include "game/SceneManager.h"
#include "game/ingame/Arrow.h"
#include "game/ingame/CharacterPart.h"
#include "game/ingame/Enemy.h"
#include "game/ingame/IngameEvents.h"
#include "game/ingame/IngameScene.h"
#include "game/ingame/IngameView.h"
#include "game/ingame/StageMesh.h"
#include "game/ingame/TargetMarker.h"
#include "game/ingame/TargetMarkerGroup.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace Project {

using Platform::Vec2;

bool IngameScene::ShouldTeach() const {
    if (!FeelSettings::Current().teachingHint || _currentGroupId != 1) return false;
    const CommonData* data = SceneManager::Instance()->CommonData();
    // A fresh install (no catch ever), or the match after one lost without a catch.
    return data && (!data->IsTutorialDone() || data->ShouldTeachAgain());
}

bool IngameScene::FindTeachingPath(Vec2& ringScreen, Vec2& arrowScreen) const {
    const Platform::Camera* camera = _ingameView->GameCamera();
    const TargetMarkerGroup* markers = _ingameView->GetTargetMarkerGroup();
    if (!camera || !markers || !_stageMesh) return false;
    // The first arrow of the group still in the air, where the camera shows it.
    bool found = false;
    for (const Platform::Handle<Enemy>& enemy : _stageMesh->AllEnemies()) {
        const Arrow* arrow = enemy && enemy->GroupId() == _currentGroupId ? enemy->ShootArrowInFlight() : nullptr;
        if (!arrow || !arrow->IsShooted()) continue;
        const Platform::Vec3 s = camera->WorldToScreenPoint(arrow->GetTransform().Position());
        if (s.z <= 0) continue;
        arrowScreen = Vec2(s.x, s.y);
        found = true;
        break;
    }
    if (!found) return false;
    // The ring nearer that arrow is the one to drag.
    float nearest = std::numeric_limits<float>::max();
    for (const CharacterPart part : {CharacterPart::LeftCatch, CharacterPart::RightCatch}) {
        const TargetMarker* marker = markers->MarkerOf(part);
        if (!marker) continue;
        const Platform::Vec3 p = marker->GetTransform().Position();
        const Vec2 ring(p.x, p.y);
        const Vec2 d = ring - arrowScreen;
        if (const float squared = d.x * d.x + d.y * d.y; squared < nearest) {
            nearest = squared;
            ringScreen = ring;
        }
    }
    return nearest < std::numeric_limits<float>::max();
}

void IngameScene::StartTeaching() {
    Vec2 ring(0, 0), arrow(0, 0);
    if (!FindTeachingPath(ring, arrow)) return;
    _isTeaching = true;
    SceneManager::Instance()->CommonData()->SetShouldTeachAgain(false);
    _ingameView->ShowTeachingHint(ring, arrow);
    IngameEvents::TeachingHint(true);
}

void IngameScene::UpdateTeaching() {
    Vec2 ring(0, 0), arrow(0, 0);
    // Once the group's arrows are gone the hint keeps its last path until the window closes.
    if (FindTeachingPath(ring, arrow)) _ingameView->UpdateTeachingHint(ring, arrow);
}

void IngameScene::StopTeaching() {
    _isTeaching = false;
    _ingameView->HideTeachingHint();
    IngameEvents::TeachingHint(false);
}

void IngameScene::NoteArrowCaught() {
    _hasCaughtInMatch = true;
    CommonData* data = SceneManager::Instance()->CommonData();
    if (!data || data->IsTutorialDone()) return;
    data->SetIsTutorialDone(true);
    // Once per install: the teaching is over even if the match is then lost or the game closed.
    data->SavePlayData();
}

}  // namespace Project
