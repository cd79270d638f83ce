#include "game/ingame/FirstPersonHand.h"

#include "game/ingame/Arrow.h"
#include "game/ingame/ArrowPool.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentType.h"

namespace Project {

void FirstPersonHand::Describe(Platform::ComponentType<FirstPersonHand>& type) {
    type.Field("animator", &FirstPersonHand::_animator).Field("weaponTrans", &FirstPersonHand::_weaponTrans);
}

void FirstPersonHand::Initialize() {
    _defaultTransData = Orvik::TransformDataPR::FromTransformLocal(GetTransform());
    _arrows.clear();
    // Room made here, so that gripping in play allocates nothing.
    _arrows.reserve(GRIP_CAPACITY);
    if (Platform::Transform* anchor = WeaponTrans()) anchor->GetSceneObject().ReserveChildren(GRIP_CAPACITY);
}

void FirstPersonHand::PlayGripAnimation(Arrow* arrow, Platform::Callback onGrippedCallback) {
    // One grip at a time: a grip still waiting is dropped, and its callback never runs.
    StopAllTasks();
    StartTask(CoPlayGripAnimation(arrow, std::move(onGrippedCallback)));
}

Platform::FrameTask FirstPersonHand::CoPlayGripAnimation(Platform::Handle<Arrow> arrow,
                                                         Platform::Callback onGrippedCallback) {
    Platform::Transform* anchor = WeaponTrans();
    if (arrow && anchor) {
        Platform::Transform& arrowTrans = arrow->GetTransform();
        arrowTrans.SetPosition(anchor->Position());
        // The arrow's parent holds the enemies and coincides with the world frame, so its
        // parent-local position doubles as a world one: this moves it back along its own flight
        // axis, and the hand holds it GRIP_OFFSET in front of its origin.
        arrowTrans.SetPosition(arrowTrans.LocalPosition() - GRIP_OFFSET * arrowTrans.Forward());
        arrow->GetSceneObject().SetParent(&anchor->GetSceneObject(), true);
        _arrows.push_back(arrow);
    }
    _nextAnimatorTrigger = GRIP_TRIGGER;
    co_await Platform::WaitSeconds{GRIP_DURATION};
    if (onGrippedCallback) onGrippedCallback();
}

void FirstPersonHand::RemoveArrows() {
    for (const auto& arrow : _arrows)
        if (arrow) ArrowPool::Give(*arrow.Get());
    _arrows.clear();
}

void FirstPersonHand::ResetTransform() { _defaultTransData.ToTransformLocal(GetTransform()); }

Platform::Transform* FirstPersonHand::WeaponTrans() const {
    return _weaponTrans ? &_weaponTrans->GetTransform() : nullptr;
}

void FirstPersonHand::OnFrame() {
    if (_nextAnimatorTrigger.empty()) return;
    if (_animator) _animator->SetTrigger(_nextAnimatorTrigger);
    _nextAnimatorTrigger.clear();
}

}  // namespace Project
