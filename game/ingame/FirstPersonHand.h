#pragma once
// One of the two first-person hands the player catches arrows with. Its transform is the
// player's catch part (Character::SetFPHand), so dragging a catch marker moves the hand; a catch
// plays the hand's grip and takes the enemy's arrow into its grip anchor.

#include <string>
#include <vector>

#include "framework/helpers/TransformDataPR.h"
#include "platform/animation/Animator.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/FrameTask.h"
#include "platform/core/Object.h"

namespace Platform {
class SceneObject;
class Transform;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class Arrow;

class FirstPersonHand : public Platform::Component {
public:
    // The animator trigger that closes the hand.
    static constexpr const char* GRIP_TRIGGER = "Grip";
    // Seconds of game time the grip takes before its callback runs.
    static constexpr float GRIP_DURATION = 0.5f;
    // How far in front of an arrow's origin the hand holds it, along the arrow.
    static constexpr float GRIP_OFFSET = 0.75f;
    // Held arrows the hand has room for from Initialize on: more than one group shoots at once,
    // so gripping in play allocates nothing (more only grows the list).
    static constexpr std::size_t GRIP_CAPACITY = 16;

    // Registers "animator" and "weaponTrans" for the asset files.
    static void Describe(Platform::ComponentType<FirstPersonHand>& type);

    // Records the hand's local pose as its default and starts with no arrows. Called once per
    // hand while the in-game scene loads.
    void Initialize();
    // Stops every task of this hand (an unfinished grip never runs its callback), then grips the
    // arrow: moves it so the grip anchor holds it GRIP_OFFSET in front of its origin, parents it
    // to the anchor keeping its world pose, keeps it, asks for "Grip", and after GRIP_DURATION
    // seconds runs onGrippedCallback (if any). The arrow must be live.
    void PlayGripAnimation(Arrow* arrow, Platform::Callback onGrippedCallback = {});
    // Destroys every arrow the hand holds, in order, and forgets them.
    void RemoveArrows();
    // Puts the hand back at the local pose Initialize recorded.
    void ResetTransform();

    // The arrows the hand holds, in the order gripped.
    const std::vector<Platform::Handle<Arrow>>& Arrows() const { return _arrows; }
    // The grip anchor; null when the template sets none.
    Platform::Transform* WeaponTrans() const;
    // The hand's animator; null when the template sets none.
    Platform::Animator* GetAnimator() const { return _animator.Get(); }

    // Fires a pending trigger on the animator.
    void OnFrame() override;

private:
    Platform::FrameTask CoPlayGripAnimation(Platform::Handle<Arrow> arrow, Platform::Callback onGrippedCallback);

    // Fields set from the template.
    Platform::Handle<Platform::Animator> _animator;
    Platform::Handle<Platform::SceneObject> _weaponTrans;

    Orvik::TransformDataPR _defaultTransData;
    std::string _nextAnimatorTrigger;  // empty: nothing pending
    std::vector<Platform::Handle<Arrow>> _arrows;
};

}  // namespace Project
