#pragma once
// The component on every humanoid of a stage: the player and each enemy archer. It holds the
// humanoid's animator, its body meshes, the transforms of its body parts and of the points their
// on-screen markers sit over, three weapon anchors, the ragdoll's rigid bodies and the weapons
// it carries (one bow, one nocked arrow, the arrows it caught).
//
// Player and Enemy sit beside it on the same object and drive it; the in-game scene calls it
// for pausing, catching and the counter-attack.
//
//   character.Initialize();                          // first: ragdoll bodies, gravity off
//   character.EquipBowAndArrow();                    // bow left, arrow right
//   character.PlayArrowShootMotion([&] { Shoot(); });// "Throw" next frame; callback at release
//   character.ChangeToRagdoll();                     // hit: gravity on, animator off
//   character.AddForce({0, 0, 10}, Platform::ForceMode::Impulse);

#include <optional>
#include <string>
#include <vector>

#include "game/ingame/CharacterPart.h"
#include "platform/animation/Animator.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/RendererGroup.h"

namespace Platform {
class SceneObject;
class Transform;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class Arrow;
class Bow;
class FirstPersonHand;

class Character : public Platform::Component {
public:
    // Templates the character makes its weapons from.
    static constexpr const char* BOW_PATH = "Ingame/Weapon/Weapon_001_bow";
    static constexpr const char* ARROW_PATH = "Ingame/Weapon/Weapon_001_arrow";
    // The animation event of the throwing motion at the moment the arrow leaves the bow.
    static constexpr const char* SHOOT_EVENT = "Shoot";
    // Animator triggers the game sends to characters.
    static constexpr const char* THROW_TRIGGER = "Throw";
    static constexpr const char* BOW_IDLE_TRIGGER = "BowIdle";
    static constexpr const char* FRONT_FLIP_TRIGGER = "FrontFlip";
    static constexpr const char* DANCE_TRIGGER = "Dance18";
    static constexpr const char* LOSE_TRIGGER = "Lose";
    // Caught arrows the character has room for from Initialize on: more than one group shoots
    // at once, so catching in play allocates nothing (a bigger catch only grows the list).
    static constexpr std::size_t CATCH_CAPACITY = 16;

    // Registers every template field for the asset files (names without the underscore).
    static void Describe(Platform::ComponentType<Character>& type);

    // Set-up.
    // Collects every active rigid body on this object and below it (hierarchy order), switches
    // gravity off on each and starts with no caught arrows. Player and Enemy call it first.
    void Initialize();
    // Makes the left hand's transform the LeftCatch part and marker, the right hand's the
    // RightCatch ones. Called once on the player, after Player::Initialize.
    void SetFPHand(FirstPersonHand* leftFPHand, FirstPersonHand* rightFPHand);

    // Visibility.
    // Shows the body, then the equipped arrow and bow if there are any; caught arrows stay as
    // they are.
    void ShowMesh();
    // Hides the body, then the equipped arrow and bow if there are any.
    void HideMesh();
    // Whether the body is shown (the body renderer's enabled flag).
    bool IsMeshShown() const;

    // Weapons.
    // Puts the bow (made on first use) on the back anchor at (0, 0.38, -0.1), turned by
    // Euler(110, 0, 90); hidden while the body is hidden.
    void EquipBowToBack();
    // Nocks the arrow (made on first use) in the right-hand anchor, then puts the bow (the one on
    // the back, if any) in the left-hand anchor, both at the anchor's origin with no turn; each
    // hidden while the body is hidden.
    void EquipBowAndArrow();
    // A new arrow from the arrow template under parent, on layer ARROW, initialised with this
    // character as its maker. Nothing keeps it: the caller owns it.
    Arrow* CreateArrow(Platform::Transform* parent);
    // Destroys the nocked arrow, if any.
    void RemoveEquippedArrow();
    // A new arrow in the left-hand (isLeft) or right-hand anchor, turned 180 degrees about its
    // local y, kept among the caught arrows; hidden while the body is hidden.
    void CatchArrow(bool isLeft);
    // Destroys every caught arrow, in order, and forgets them.
    void RemoveCatchedArrows();

    // Animation.
    // Asks for trigger at the next frame, replacing any trigger still pending.
    void SetAnimationTrigger(const std::string& trigger);
    // Fires trigger on the animator now; a pending trigger is left as it is.
    void SetAnimationTriggerImmediate(const std::string& trigger);
    // Keeps onArrowShootCallback for the release and asks for "Throw" at the next frame.
    void PlayArrowShootMotion(Platform::Callback onArrowShootCallback);
    // Freezes the pose: animator speed 0, then the animator off.
    void PauseAnimation();
    // Unfreezes it: animator on, then speed 1.
    void ResumeAnimation();

    // Physics.
    // Sets every collected body's kinematic flag; nothing before Initialize.
    void SetKinematic(bool isKinematic);
    // Gravity on, kinematic off, animator off, then marks the character a ragdoll for good.
    void ChangeToRagdoll();
    // Applies the same force with the same mode to every collected body. Needs Initialize.
    void AddForce(const Platform::Vec3& force, Platform::ForceMode forceMode);
    // Marks the character crashed for good (velocities are no longer held at zero).
    void Crash();

    // Query.
    // The part's transform for the six dodge parts; null for the catch parts and other values.
    Platform::Transform* GetPartTransform(CharacterPart part) const;

    // Part and marker transforms from the template (null where it sets none); the catch ones
    // are null until SetFPHand.
    Platform::Transform* HeadTrans() const { return Trans(_headTrans); }
    Platform::Transform* HeadMarkerTrans() const { return Trans(_headMarkerTrans); }
    Platform::Transform* BodyTrans() const { return Trans(_bodyTrans); }
    Platform::Transform* BodyMarkerTrans() const { return Trans(_bodyMarkerTrans); }
    Platform::Transform* LeftHandTrans() const { return Trans(_leftHandTrans); }
    Platform::Transform* LeftHandMarkerTrans() const { return Trans(_leftHandMarkerTrans); }
    Platform::Transform* RightHandTrans() const { return Trans(_rightHandTrans); }
    Platform::Transform* RightHandMarkerTrans() const { return Trans(_rightHandMarkerTrans); }
    Platform::Transform* LeftFootTrans() const { return Trans(_leftFootTrans); }
    Platform::Transform* LeftFootMarkerTrans() const { return Trans(_leftFootMarkerTrans); }
    Platform::Transform* RightFootTrans() const { return Trans(_rightFootTrans); }
    Platform::Transform* RightFootMarkerTrans() const { return Trans(_rightFootMarkerTrans); }
    Platform::Transform* LeftCatchTrans() const { return Trans(_leftCatchTrans); }
    Platform::Transform* LeftCatchMarkerTrans() const { return Trans(_leftCatchMarkerTrans); }
    Platform::Transform* RightCatchTrans() const { return Trans(_rightCatchTrans); }
    Platform::Transform* RightCatchMarkerTrans() const { return Trans(_rightCatchMarkerTrans); }
    // The weapon anchors.
    Platform::Transform* LeftWeaponTrans() const { return Trans(_leftWeaponTrans); }
    Platform::Transform* RightWeaponTrans() const { return Trans(_rightWeaponTrans); }
    Platform::Transform* BackWeaponTrans() const { return Trans(_backWeaponTrans); }

    // State, for the scene's checks and for tests.
    Platform::Animator* GetAnimator() const { return _animator.Get(); }
    Platform::RendererGroup* Renderer() const { return _renderer.Get(); }
    Bow* EquippedBow() const;
    Arrow* EquippedArrow() const;
    const std::vector<Platform::Handle<Arrow>>& CatchedArrows() const { return _catchedArrows; }
    const std::vector<Platform::Handle<Platform::RigidBody>>& Rigidbodies() const { return _rigidbodies; }
    const std::optional<std::string>& NextAnimationTrigger() const { return _nextAnimationTrigger; }
    bool IsRagdoll() const { return _isRagdoll; }
    bool IsCrashed() const { return _isCrashed; }
    bool IsInitialized() const { return _initialized; }

    // Fires the pending trigger, if any.
    void OnFrame() override;
    // Holds every body still while the character is animated.
    void OnPhysicsStep() override;
    // The throwing motion's release event calls Shoot.
    void OnAnimationEvent(const std::string& name) override;

private:
    static Platform::Transform* Trans(const Platform::Handle<Platform::SceneObject>& object);
    // Runs the release callback once, then forgets it.
    void Shoot();
    Bow* GetOrCreateBow(Platform::Transform* parent);
    Arrow* GetOrCreateArrow(Platform::Transform* parent);

    // Fields set from the template.
    Platform::Handle<Platform::Animator> _animator;
    Platform::Handle<Platform::RendererGroup> _renderer;
    Platform::Handle<Platform::SceneObject> _headTrans, _headMarkerTrans;
    Platform::Handle<Platform::SceneObject> _bodyTrans, _bodyMarkerTrans;
    Platform::Handle<Platform::SceneObject> _leftHandTrans, _leftHandMarkerTrans;
    Platform::Handle<Platform::SceneObject> _rightHandTrans, _rightHandMarkerTrans;
    Platform::Handle<Platform::SceneObject> _leftFootTrans, _leftFootMarkerTrans;
    Platform::Handle<Platform::SceneObject> _rightFootTrans, _rightFootMarkerTrans;
    Platform::Handle<Platform::SceneObject> _leftWeaponTrans;
    Platform::Handle<Platform::SceneObject> _rightWeaponTrans;
    Platform::Handle<Platform::SceneObject> _backWeaponTrans;

    // Run-time state.
    Platform::Handle<Platform::SceneObject> _leftCatchTrans, _leftCatchMarkerTrans;
    Platform::Handle<Platform::SceneObject> _rightCatchTrans, _rightCatchMarkerTrans;
    std::vector<Platform::Handle<Platform::RigidBody>> _rigidbodies;
    std::optional<std::string> _nextAnimationTrigger;
    Platform::Handle<Bow> _equippedBow;
    Platform::Handle<Arrow> _equippedArrow;
    std::vector<Platform::Handle<Arrow>> _catchedArrows;
    bool _initialized = false;  // Initialize has collected the bodies
    bool _isRagdoll = false;
    bool _isCrashed = false;
    Platform::Callback _onArrowShootCallback;
};

}  // namespace Project
