#include "game/ingame/Enemy.h"

#include <algorithm>
#include <span>

#include "framework/effects/EffectId.h"
#include "framework/effects/EffectManager.h"
#include "framework/helpers/ObjectExtensionMethods.h"
#include "game/GameFeedback.h"
#include "game/ingame/Arrow.h"
#include "game/ingame/ArrowPool.h"
#include "game/ingame/Character.h"
#include "game/ingame/IngameEvents.h"
#include "game/ingame/IngameRule.h"
#include "game/ingame/LayerId.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/resources/ComponentType.h"

namespace Project {

namespace {

const Platform::Rgba SearchLineColor{1, 0, 0, 1};

// Destroys the object after seconds of game time (a task of the component that starts it).
Platform::FrameTask CoDestroyAfter(Platform::Handle<Platform::SceneObject> object, float seconds) {
    co_await Platform::WaitSeconds{seconds};
    // The handle is tested after the wait because the object may have been destroyed in the
    // meantime.
    if (object) Platform::SceneObject::Destroy(object.Get());
}

}  // namespace

void Enemy::Describe(Platform::ComponentType<Enemy>& type) {
    type.Field("groupId", &Enemy::_groupId, Platform::IntRange{0, GROUP_ID_MAX})
        .Field("shootDelay", &Enemy::_shootDelay)
        .Field("aimRotation", &Enemy::_aimRotation)
        .Field("lineRenderer", &Enemy::_lineRenderer);
}

// The aim is applied after the enemy's own rotation, so its axes do not turn with the enemy. For
// an enemy facing along world x, a pitch alone changes nothing, since it turns about that same
// axis.
Platform::Vec3 Enemy::AimDirection(const Platform::Quat& enemyRotation, const Platform::Vec2& aimRotation) {
    // Euler(pitch, yaw, 0) about the world's fixed axes, turning the enemy's world forward.
    return Platform::EulerToQuat({aimRotation.x, aimRotation.y, 0.0f}) * Platform::Forward(enemyRotation);
}

void Enemy::Initialize() {
    Orvik::SetLayerRecursively(GetSceneObject(), LayerId::ENEMY);
    _character = GetSceneObject().GetComponent<Project::Character>();
    if (!_character) {
        Platform::Log::Errorf("enemy '{}' has no Character beside its Enemy; it cannot act", GetSceneObject().Name());
        return;
    }
    _character->Initialize();
    _character->SetKinematic(true);
    _character->SetAnimationTriggerImmediate(Project::Character::BOW_IDLE_TRIGGER);
    _character->EquipBowAndArrow();
    _raycastHits.assign(RAYCAST_HIT_MAX, Platform::RayHit{});
    _localTimeScale = 1;
}

void Enemy::PlayArrowMotion() { StartTask(CoPlayArrowMotion()); }

Platform::FrameTask Enemy::CoPlayArrowMotion() {
    if (_shootDelay > 0) co_await Platform::WaitSeconds{_shootDelay};
    if (!_character) co_return;
    // The throw can outlast this enemy, so the callback holds a handle and tests it instead of
    // capturing this.
    Platform::Handle<Enemy> self(this);
    _character->PlayArrowShootMotion([self] {
        if (self) self->ShootArrow();
    });
}

void Enemy::ShootArrow() {
    if (!_character) return;
    Project::Character& character = *_character;
    character.PauseAnimation();

    const Platform::Transform& transform = GetTransform();
    _searchSrcPosition = transform.Position() + Platform::Vec3(0, IngameRule::CHARACTER_CENTER_HEIGHT, 0);
    const Platform::Vec3 direction = AimDirection(transform.Rotation(), _aimRotation);
    _searchDstPosition = _searchSrcPosition + direction * LINE_LENGTH;

    // The arrow leaves from where the drawn bow holds it and settles onto the search line within
    // its first moments, well before the catch window opens: in the window it flies exactly as if
    // it had left from the body's centre, so the catch and its timing are the line's alone.
    _shotStartPosition = _searchSrcPosition;
    if (const Arrow* nocked = character.EquippedArrow()) _shotStartPosition = nocked->GetTransform().Position();
    _shootArrow = character.CreateArrow(transform.Parent());
    Arrow* arrow = _shootArrow.Get();
    character.RemoveEquippedArrow();
    if (!arrow) return;

    // The arrow meets the player's plane where the search line does, after the flight time;
    // without the plane on the line, it reaches the line's end in the same time.
    const Platform::Vec3 line = _searchDstPosition - _searchSrcPosition;
    _shotEndPosition = _searchDstPosition;
    // The nearest hit on the plane's layer alone, into the kept list: a shot allocates nothing.
    const std::span<Platform::RayHit> nearest(_raycastHits.data(), std::min<std::size_t>(1, _raycastHits.size()));
    const int filled = Platform::Physics::RaycastNonAlloc(_searchSrcPosition, line, nearest,
                                                          Platform::Physics::Unlimited, 1u << LayerId::PLAYER_PLANE);
    if (filled > 0) {
        const Platform::SceneObject* object = nearest[0].GetSceneObject();
        if (object && object->Layer() == LayerId::PLAYER_PLANE) _shotEndPosition = nearest[0].Point();
    }
    const Platform::Vec3 velocity =
        (_shotEndPosition - _searchSrcPosition) / IngameRule::ARROW_MOVE_DURATION_TO_PLAYER_PLANE;
    arrow->GetTransform().SetPosition(_shotStartPosition);
    arrow->GetTransform().LookAt(_shotStartPosition + velocity);
    _lineStartPosition = _searchSrcPosition + velocity * Arrow::LAUNCH_BLEND_TIME;
    arrow->Shoot(velocity, _shotStartPosition - _searchSrcPosition);
    arrow->SetTimeScale(_localTimeScale);
    GameFeedback::PlaySe(SoundId::Shot);
    IngameEvents::ArrowShot(_groupId, GetSceneObject().Name(), _searchSrcPosition, velocity);
}

Project::Character* Enemy::GetCharacter() const { return _character.Get(); }

Arrow* Enemy::ShootArrowInFlight() const { return _shootArrow.Get(); }

int Enemy::CountShootArrow() const { return _shootArrow ? 1 : 0; }

void Enemy::RemoveLine() {
    if (!_lineRenderer) return;
    Platform::Component::Destroy(_lineRenderer.Get());
    // With the handle empty OnFrame returns early, and CheckSearchLineHits keeps its last answer.
    _lineRenderer.Reset();
}

void Enemy::RemoveShootArrow() {
    if (Arrow* arrow = _shootArrow.Get()) {
        ArrowPool::Give(*arrow);
        _shootArrow.Reset();
    }
    RemoveLine();
}

Arrow* Enemy::DetachShootArrow() {
    Arrow* arrow = _shootArrow.Get();
    if (arrow) {
        arrow->CancelShoot();
        // From here CountShootArrow gives 0 and SetTimeScale no longer reaches the arrow.
        _shootArrow.Reset();
    }
    RemoveLine();
    return arrow;
}

Arrow* Enemy::DetachShootArrowInPlayer() {
    if (Arrow* arrow = _shootArrow.Get()) {
        // Long past its launch, the arrow is on the search line.
        const Platform::Vec3 flight = _shotEndPosition - _searchSrcPosition;
        const float length = glm::length(flight);
        if (length > 0)
            arrow->GetTransform().SetPosition(_shotEndPosition -
                                              flight * ((Arrow::TIP_LENGTH - PIERCE_DEPTH) / length));
    }
    return DetachShootArrow();
}

// An enemy that never had a line stays at true, because OnFrame returns before it marks a search
// as completed.
bool Enemy::CheckSearchLineHits() const { return !_firstSearchCompleted || _searchLineHits; }

void Enemy::Beat() {
    Platform::Transform* parent = GetTransform().Parent();
    if (Orvik::EffectManager* effects = Orvik::EffectManager::Instance()) {
        const Platform::Vec3 place = GetTransform().LocalPosition() + Platform::Vec3(0, BEAT_EFFECT_HEIGHT, 0);
        if (Platform::SceneObject* effect = effects->Play(EffectId::HIT, parent, place))
            StartTask(CoDestroyAfter(effect, BEAT_EFFECT_LIFETIME));
    }
    if (_character) {
        _character->ChangeToRagdoll();
        _character->AddForce({0, 0, BEAT_IMPULSE}, Platform::ForceMode::Impulse);
    }
    GameFeedback::PlaySe(SoundId::EnemyHit);
    IngameEvents::EnemyBeaten(_groupId, GetSceneObject().Name());
}

void Enemy::SetTimeScale(float timeScale) {
    _localTimeScale = timeScale;
    if (Arrow* arrow = _shootArrow.Get()) arrow->SetTimeScale(timeScale);
}

void Enemy::OnFrame() {
    Platform::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    const int filled = Platform::Physics::RaycastNonAlloc(_searchSrcPosition, _searchDstPosition - _searchSrcPosition,
                                                          std::span<Platform::RayHit>(_raycastHits));
    bool hitsPlayer = false;
    for (int i = 0; i < filled && !hitsPlayer; ++i) {
        const Platform::SceneObject* object = _raycastHits[i].GetSceneObject();
        hitsPlayer = object && object->Layer() == LayerId::PLAYER;
    }
    _searchLineHits = hitsPlayer;
    // The line is drawn along the search ray from where the arrow's flight has settled onto it,
    // so in the catch window the arrow runs exactly along the line; before the shot both ends
    // are the origin and it shows nothing.
    if (line->UseWorldSpace() && line->PositionCount() >= 2) {
        line->SetPosition(0, _lineStartPosition);
        line->SetPosition(1, _searchDstPosition);
    }
    line->SetStartColor(SearchLineColor);
    line->SetEndColor(SearchLineColor);
    _firstSearchCompleted = true;
}

}  // namespace Project
