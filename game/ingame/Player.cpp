/*
 * Carries out the player's actions through the Character found beside it. Initialize has to run
 * first: until it has found the Character, the mesh, motion and shooting calls do nothing, while
 * Crash still gives its feedback and raises its event. Arrows are tracked in two separate lists,
 * counter arrows from ExecShoot and enemy arrows from LodgeArrow, and each list is emptied into
 * ArrowPool by its own Remove call.
 */
#include "game/ingame/Player.h"

#include "framework/effects/EffectId.h"
#include "framework/effects/EffectManager.h"
#include "game/GameFeedback.h"
#include "game/ingame/Arrow.h"
#include "game/ingame/ArrowPool.h"
#include "game/ingame/Character.h"
#include "game/ingame/Enemy.h"
#include "game/ingame/IngameEvents.h"
#include "game/ingame/IngameRule.h"
#include "game/ingame/LayerId.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/resources/ComponentType.h"

namespace Project {

namespace {
const Platform::Vec3 CenterOffset{0, IngameRule::CHARACTER_CENTER_HEIGHT, 0};
}  // namespace

Project::Character* Player::Character() const { return _character.Get(); }

void Player::Describe(Platform::ComponentType<Player>& /*type*/) {}

void Player::Initialize() {
    // Without a Character the function stops here, so no target plane is made either and
    // LineTargetPlane() stays null.
    _character = GetSceneObject().GetComponent<Project::Character>();
    if (!_character) {
        Platform::Log::Errorf("player '{}' has no Character beside its Player; it cannot act", GetSceneObject().Name());
        return;
    }
    _character->Initialize();
    _character->EquipBowToBack();
    _shootArrows.clear();
    _lodgedArrows.clear();
    // Room for a whole group's arrows, made here rather than on the hit.
    _lodgedArrows.reserve(LODGED_ARROW_CAPACITY);

    Platform::SceneObject* plane = Platform::SceneObject::Create(LINE_TARGET_PLANE_NAME, &GetSceneObject());
    plane->SetLayer(LayerId::PLAYER_PLANE);
    auto* box = plane->AddComponent<Platform::BoxCollider>();
    box->SetSize({LINE_TARGET_PLANE_SIZE, LINE_TARGET_PLANE_SIZE, LINE_TARGET_PLANE_THICKNESS});
    box->SetIsTrigger(true);
    _lineTargetPlane = plane;
}

void Player::ShowMesh() {
    if (_character) _character->ShowMesh();
}

void Player::HideMesh() {
    if (_character) _character->HideMesh();
}

void Player::PlayFlipMotion() {
    if (_character) _character->SetAnimationTrigger(Project::Character::FRONT_FLIP_TRIGGER);
}

void Player::PlayWinMotion() {
    if (_character) _character->SetAnimationTrigger(Project::Character::DANCE_TRIGGER);
}

void Player::PlayLoseMotion() {
    if (_character) _character->SetAnimationTrigger(Project::Character::LOSE_TRIGGER);
}

void Player::ExecShoot(Enemy& enemy) {
    if (!_character) return;
    const Platform::Vec3 target = enemy.GetTransform().Position() + CenterOffset;
    const Platform::Vec3 start = GetTransform().Position() + CenterOffset;
    Arrow* arrow = _character->CreateArrow(GetTransform().Parent());
    if (!arrow) return;
    // The player's parent coincides with the world frame, so a world position is a local one.
    arrow->GetTransform().SetLocalPosition(start);
    // Turned after it is placed, since the direction to the target depends on where the arrow
    // stands.
    arrow->GetTransform().LookAt(target);
    // Distance over time gives the velocity: a target 6 units away with a duration of 0.5 would
    // mean 12 units per second. The aim is fixed at this moment; nothing here follows an enemy
    // that moves later.
    arrow->Shoot((target - start) / IngameRule::COUNTER_ARROW_MOVE_DURATION_TO_ENEMY);
    _shootArrows.emplace_back(arrow);
}

void Player::RemoveShootArrows() {
    // A handle whose arrow no longer exists is skipped. Clearing the list afterwards keeps a
    // second call from giving the same arrow back twice.
    for (const auto& arrow : _shootArrows)
        if (arrow) ArrowPool::Give(*arrow.Get());
    _shootArrows.clear();
}

void Player::LodgeArrow(Arrow& arrow) {
    Platform::Transform* chest = _character ? _character->BodyTrans() : nullptr;
    if (chest)
        arrow.StickTo(*chest);
    else
        arrow.CancelShoot();
    // Kept even when there was no chest to stick to, so RemoveLodgedArrows returns that arrow to
    // the pool as well.
    _lodgedArrows.emplace_back(&arrow);
}

void Player::RemoveLodgedArrows() {
    for (const auto& arrow : _lodgedArrows)
        if (arrow) ArrowPool::Give(*arrow.Get());
    _lodgedArrows.clear();
}

void Player::SetTimeScale(float timeScale) {
    // Reaches only the counter arrows already in the list; one shot later does not get this scale
    // from here, and lodged arrows are left alone.
    for (const auto& arrow : _shootArrows)
        if (arrow) arrow->SetTimeScale(timeScale);
}

void Player::Crash() {
    if (_character) {
        // The ragdoll comes before the push, because an impulse moves only bodies that physics
        // drives.
        _character->ChangeToRagdoll();
        _character->Crash();
        _character->AddForce({0, 0, -CRASH_IMPULSE}, Platform::ForceMode::Impulse);
    }
    if (Orvik::EffectManager* effects = Orvik::EffectManager::Instance())
        effects->Play(EffectId::HIT, GetTransform().Parent(), GetTransform().LocalPosition() + CenterOffset);
    GameFeedback::PlaySe(SoundId::PlayerCrash);
    GameFeedback::Vibrate(GameFeedback::Buzz::Hit);
    IngameEvents::PlayerCrashed();
}

}  // namespace Project
