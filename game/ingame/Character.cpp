/*
 * Runs a character's bow and arrows, its animation triggers and its rigid bodies. Initialize
 * gathers the bodies; until it has run, SetKinematic and the velocity hold in OnPhysicsStep do
 * nothing. The bow and the equipped arrow are made on first need and then moved between anchors,
 * and arrows come from ArrowPool and go back to it. A throw goes from PlayArrowShootMotion through
 * a trigger sent in OnFrame to an animation event, which makes Shoot run the stored callback.
 * ChangeToRagdoll or Crash ends the hold that stills the bodies at each physics step.
 */
#include "game/ingame/Character.h"

#include "game/ingame/Arrow.h"
#include "game/ingame/ArrowPool.h"
#include "game/ingame/Bow.h"
#include "game/ingame/FirstPersonHand.h"
#include "game/ingame/LayerId.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/RendererGroup.h"
#include "platform/resources/ComponentType.h"
#include "platform/resources/Resources.h"

namespace Project {

namespace {

// Where the bow sits on the back anchor, and how it is turned there: the grip in the middle of
// the back, slung across it from the right shoulder to the left hip with the string outwards, so
// the upper tip stands clear beside the head rather than behind it (seen from the camera behind
// the player, a bow upright on the back crossed the head).
const Platform::Vec3 BackBowPosition{0.0f, -0.04f, -0.06f};
const Platform::Vec3 BackBowEuler{-46.0f, 90.0f, -90.0f};
// Caught arrows are turned to point back the way they came.
const Platform::Vec3 CatchedArrowEuler{0.0f, 180.0f, 0.0f};

// The scene object of a parent transform; null for none (a root of the active scene).
Platform::SceneObject* ObjectOf(Platform::Transform* parent) { return parent ? &parent->GetSceneObject() : nullptr; }

}  // namespace

void Character::Describe(Platform::ComponentType<Character>& type) {
    type.Field("animator", &Character::_animator)
        .Field("renderer", &Character::_renderer)
        .Field("headTrans", &Character::_headTrans)
        .Field("headMarkerTrans", &Character::_headMarkerTrans)
        .Field("bodyTrans", &Character::_bodyTrans)
        .Field("bodyMarkerTrans", &Character::_bodyMarkerTrans)
        .Field("leftHandTrans", &Character::_leftHandTrans)
        .Field("leftHandMarkerTrans", &Character::_leftHandMarkerTrans)
        .Field("rightHandTrans", &Character::_rightHandTrans)
        .Field("rightHandMarkerTrans", &Character::_rightHandMarkerTrans)
        .Field("leftFootTrans", &Character::_leftFootTrans)
        .Field("leftFootMarkerTrans", &Character::_leftFootMarkerTrans)
        .Field("rightFootTrans", &Character::_rightFootTrans)
        .Field("rightFootMarkerTrans", &Character::_rightFootMarkerTrans)
        .Field("leftWeaponTrans", &Character::_leftWeaponTrans)
        .Field("rightWeaponTrans", &Character::_rightWeaponTrans)
        .Field("backWeaponTrans", &Character::_backWeaponTrans);
}

// The fields hold scene objects, so an unset or vanished part comes out as null here and callers
// must test for it.
Platform::Transform* Character::Trans(const Platform::Handle<Platform::SceneObject>& object) {
    return object ? &object->GetTransform() : nullptr;
}

Bow* Character::EquippedBow() const { return _equippedBow.Get(); }

Arrow* Character::EquippedArrow() const { return _equippedArrow.Get(); }

// --- Set-up ---------------------------------------------------------------------------------

void Character::Initialize() {
    std::vector<Platform::RigidBody*> bodies;
    GetSceneObject().GetComponentsInChildren(bodies);
    // Kept as handles, so a body destroyed later turns empty; that is why the loops over
    // _rigidbodies test each entry.
    _rigidbodies.assign(bodies.begin(), bodies.end());
    // Gravity stays off until ChangeToRagdoll switches it on.
    for (Platform::RigidBody* body : bodies) body->SetUseGravity(false);
    _catchedArrows.clear();
    // Room made here, so that catching in play allocates nothing.
    _catchedArrows.reserve(CATCH_CAPACITY);
    // Each hand gets room for the full capacity, enough even if one hand makes all the catches.
    for (Platform::Transform* hand : {LeftWeaponTrans(), RightWeaponTrans()})
        if (hand) hand->GetSceneObject().ReserveChildren(CATCH_CAPACITY);
    _initialized = true;
}

// The catch point and its marker are the same object, the first-person hand itself. A null hand
// empties both handles of that side.
void Character::SetFPHand(FirstPersonHand* leftFPHand, FirstPersonHand* rightFPHand) {
    Platform::SceneObject* left = leftFPHand ? &leftFPHand->GetSceneObject() : nullptr;
    Platform::SceneObject* right = rightFPHand ? &rightFPHand->GetSceneObject() : nullptr;
    _leftCatchTrans = left;
    _leftCatchMarkerTrans = left;
    _rightCatchTrans = right;
    _rightCatchMarkerTrans = right;
}

// --- Visibility -----------------------------------------------------------------------------

bool Character::IsMeshShown() const { return _renderer && _renderer->Enabled(); }

// Covers the body, the equipped arrow and the bow; arrows in _catchedArrows are not switched here.
void Character::ShowMesh() {
    if (_renderer) _renderer->SetEnabled(true);
    if (_equippedArrow) _equippedArrow->ShowMesh();
    if (_equippedBow) _equippedBow->ShowMesh();
}

void Character::HideMesh() {
    if (_renderer) _renderer->SetEnabled(false);
    if (_equippedArrow) _equippedArrow->HideMesh();
    if (_equippedBow) _equippedBow->HideMesh();
}

// --- Weapons --------------------------------------------------------------------------------

void Character::EquipBowToBack() {
    // GetOrCreateBow does not store a new bow itself, so the result must be assigned or the next
    // call would create a second one.
    _equippedBow = GetOrCreateBow(BackWeaponTrans());
    Bow* bow = _equippedBow.Get();
    if (!bow) return;
    bow->GetTransform().SetLocalPosition(BackBowPosition);
    bow->GetTransform().SetLocalEulerAngles(BackBowEuler);
    // On the back the string must not follow an arrow, and an equipped arrow is not removed by
    // this method.
    bow->SetNock(nullptr);
    // IsMeshShown is also false when no renderer is set, so the bow is hidden in that case too.
    if (!IsMeshShown()) bow->HideMesh();
}

void Character::EquipBowAndArrow() {
    // The arrow comes first because the bow's string is tied to its transform below.
    _equippedArrow = GetOrCreateArrow(RightWeaponTrans());
    if (Arrow* arrow = _equippedArrow.Get()) {
        arrow->GetTransform().SetLocalPosition({0, 0, 0});
        arrow->GetTransform().SetLocalRotation(Platform::IdentityQuat());
        if (!IsMeshShown()) arrow->HideMesh();
    }
    _equippedBow = GetOrCreateBow(LeftWeaponTrans());
    if (Bow* bow = _equippedBow.Get()) {
        bow->GetTransform().SetLocalPosition({0, 0, 0});
        bow->GetTransform().SetLocalRotation(Platform::IdentityQuat());
        if (!IsMeshShown()) bow->HideMesh();
        // The string follows the arrow's nock whenever the hands draw it.
        Arrow* arrow = _equippedArrow.Get();
        // The string follows only within reach: a nock at y = 0.62 on the string's middle line is
        // drawn 0.62 - 0.12 = 0.5, under MAX_DRAW (0.85), while y = 1.0 gives 0.88 and leaves the
        // string straight.
        bow->SetNock(arrow ? &arrow->GetTransform() : nullptr);
    }
}

Bow* Character::GetOrCreateBow(Platform::Transform* parent) {
    if (Bow* bow = _equippedBow.Get()) {
        // A reused bow still has the pose of its former place; both equip methods write its local
        // position and rotation afterwards.
        bow->GetSceneObject().SetParent(ObjectOf(parent), true);
        return bow;
    }
    Bow* bow = Platform::Resources::InstantiateComponent<Bow>(BOW_PATH, ObjectOf(parent));
    if (bow) bow->GetSceneObject().SetLayer(LayerId::DEFAULT);
    return bow;
}

Arrow* Character::GetOrCreateArrow(Platform::Transform* parent) {
    if (Arrow* arrow = _equippedArrow.Get()) {
        arrow->GetSceneObject().SetParent(ObjectOf(parent), true);
        return arrow;
    }
    _equippedArrow = CreateArrow(parent);
    return _equippedArrow.Get();
}

// Shared by equipped and caught arrows. Returns null when the pool has none kept and the template
// cannot be copied. The layer is set after Take, because Take puts a kept arrow's layers back to
// the template's.
Arrow* Character::CreateArrow(Platform::Transform* parent) {
    Arrow* arrow = ArrowPool::Take(ObjectOf(parent));
    if (!arrow) return nullptr;
    // Only the root: the catch test reads the layer of the object whose collider it hit.
    arrow->GetSceneObject().SetLayer(LayerId::ARROW);
    arrow->Initialize(this);
    return arrow;
}

void Character::RemoveEquippedArrow() {
    // Loosed: the string goes straight again.
    if (Bow* bow = _equippedBow.Get()) bow->SetNock(nullptr);
    if (Arrow* arrow = _equippedArrow.Get()) ArrowPool::Give(*arrow);
    // Give either pools or destroys the arrow, so this character must hold it no longer; the next
    // GetOrCreateArrow then takes another.
    _equippedArrow.Reset();
}

void Character::CatchArrow(bool isLeft) {
    Arrow* arrow = CreateArrow(isLeft ? LeftWeaponTrans() : RightWeaponTrans());
    if (!arrow) return;
    arrow->GetTransform().SetLocalEulerAngles(CatchedArrowEuler);
    _catchedArrows.emplace_back(arrow);
    if (!IsMeshShown()) arrow->HideMesh();
}

void Character::RemoveCatchedArrows() {
    // Entries whose arrow is already gone are skipped.
    for (const auto& arrow : _catchedArrows)
        if (arrow) ArrowPool::Give(*arrow.Get());
    // Clearing a vector keeps its capacity, so the room reserved in Initialize serves the next
    // catches.
    _catchedArrows.clear();
}

// --- Animation ------------------------------------------------------------------------------

void Character::SetAnimationTrigger(const std::string& trigger) { _nextAnimationTrigger = trigger; }

// Skips the one-trigger queue that OnFrame empties; a queued trigger stays waiting and is still
// sent.
void Character::SetAnimationTriggerImmediate(const std::string& trigger) {
    if (_animator) _animator->SetTrigger(trigger);
}

// The callback waits for the animation's SHOOT_EVENT. A second call before that event replaces the
// first callback, which then never runs, and the throw trigger replaces any trigger still queued.
void Character::PlayArrowShootMotion(Platform::Callback onArrowShootCallback) {
    _onArrowShootCallback = std::move(onArrowShootCallback);
    _nextAnimationTrigger = THROW_TRIGGER;
}

void Character::Shoot() {
    // Taken out first: the callback may start the next throw, which stores a new one.
    Platform::Callback callback = std::move(_onArrowShootCallback);
    // A moved-from callback need not be empty, so it is cleared explicitly; a repeated event then
    // finds nothing to call.
    _onArrowShootCallback = nullptr;
    if (callback) callback();
}

void Character::PauseAnimation() {
    if (!_animator) return;
    _animator->SetSpeed(0);
    _animator->SetEnabled(false);
}

// Undoes PauseAnimation in reverse order. The speed becomes 1, whatever it was before the pause.
void Character::ResumeAnimation() {
    if (!_animator) return;
    _animator->SetEnabled(true);
    _animator->SetSpeed(1);
}

void Character::OnFrame() {
    if (!_nextAnimationTrigger) return;
    if (_animator) _animator->SetTrigger(*_nextAnimationTrigger);
    // Cleared even without an animator, so an old trigger is not kept for later. There is one
    // slot: of two triggers set between frames, only the last is sent.
    _nextAnimationTrigger.reset();
}

void Character::OnAnimationEvent(const std::string& name) {
    if (name == SHOOT_EVENT) Shoot();
}

// --- Physics --------------------------------------------------------------------------------

void Character::SetKinematic(bool isKinematic) {
    if (!_initialized) return;
    for (const auto& body : _rigidbodies)
        if (body) body->SetIsKinematic(isKinematic);
}

// Gravity goes on and the bodies turn non-kinematic so that physics moves them, and the animator
// goes off so that it stops posing the same skeleton. The flag ends the velocity reset in
// OnPhysicsStep, which would otherwise stop the fall at each step.
void Character::ChangeToRagdoll() {
    for (const auto& body : _rigidbodies)
        if (body) body->SetUseGravity(true);
    SetKinematic(false);
    if (_animator) _animator->SetEnabled(false);
    _isRagdoll = true;
}

// Each body receives the whole force, not a share: a force of 2 on 10 bodies adds up to 20.
void Character::AddForce(const Platform::Vec3& force, Platform::ForceMode forceMode) {
    for (const auto& body : _rigidbodies)
        if (body) body->AddForce(force, forceMode);
}

// Lets the bodies keep their velocities from the next physics step on, without the gravity,
// kinematic and animator changes of ChangeToRagdoll.
void Character::Crash() { _isCrashed = true; }

void Character::OnPhysicsStep() {
    // While none of these conditions holds, speed picked up from contacts or AddForce is wiped at
    // the next step.
    if (_isRagdoll || !_initialized || _isCrashed) return;
    const Platform::Vec3 zero{0, 0, 0};
    for (const auto& body : _rigidbodies) {
        if (!body) continue;
        body->SetLinearVelocity(zero);
        body->SetAngularVelocity(zero);
    }
}

// --- Query ----------------------------------------------------------------------------------

Platform::Transform* Character::GetPartTransform(CharacterPart part) const {
    switch (part) {
        case CharacterPart::Head:
            return HeadTrans();
        case CharacterPart::Body:
            return BodyTrans();
        case CharacterPart::LeftHand:
            return LeftHandTrans();
        case CharacterPart::RightHand:
            return RightHandTrans();
        case CharacterPart::LeftFoot:
            return LeftFootTrans();
        case CharacterPart::RightFoot:
            return RightFootTrans();
        // The catch parts give null even after SetFPHand has set their objects, so callers need to
        // handle it.
        case CharacterPart::LeftCatch:
        case CharacterPart::RightCatch:
            break;
    }
    return nullptr;
}

}  // namespace Project
