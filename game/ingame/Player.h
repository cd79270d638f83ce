#pragma once
// The player character's component, beside its Character. It builds the line-target plane that
// enemy arrows are aimed at, sends the counter-attack arrows at the enemies and crashes into a
// ragdoll when the player is hit.

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class SceneObject;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class Arrow;
class Character;
class Enemy;

class Player : public Platform::Component {
public:
    // The name of the plane object Initialize makes.
    static constexpr const char* LINE_TARGET_PLANE_NAME = "LineTargetPlane";
    // Size of the plane's trigger box: a thin 10 x 10 wall through the player's origin.
    static constexpr float LINE_TARGET_PLANE_SIZE = 10.0f;
    static constexpr float LINE_TARGET_PLANE_THICKNESS = 0.1f;
    // Arrows a hit lodges in the body without allocating: more than any group shoots.
    static constexpr std::size_t LODGED_ARROW_CAPACITY = 8;
    // The knock-back of the crash, along -z, in impulse mode.
    static constexpr float CRASH_IMPULSE = 10.0f;

    // The component has no template fields.
    static void Describe(Platform::ComponentType<Player>& type);

    // In this order: takes the Character beside it, initialises it, puts the bow on its back,
    // starts with no counter arrows and makes the line-target plane (a child "LineTargetPlane" on
    // layer PLAYER_PLANE with a 10 x 10 x 0.1 trigger box). Called once by the in-game scene.
    void Initialize();
    // Shows / hides the character.
    void ShowMesh();
    void HideMesh();
    // Asks the character for "FrontFlip", "Dance18" and "Lose" at its next frame.
    void PlayFlipMotion();
    void PlayWinMotion();
    void PlayLoseMotion();
    // One counter arrow from the player's centre at the enemy's centre, arriving in
    // COUNTER_ARROW_MOVE_DURATION_TO_ENEMY local seconds; kept among the counter arrows.
    void ExecShoot(Enemy& enemy);
    // Destroys every counter arrow, in order, and forgets them.
    void RemoveShootArrows();
    // Hands the time scale to every counter arrow.
    void SetTimeScale(float timeScale);
    // The player is hit: ragdoll, crashed, knocked along -z, and the hit effect at its centre.
    void Crash();
    // Keeps an enemy's arrow that hit the player fixed in the chest, so it stays in the body and
    // falls with the ragdoll; the player owns it from now on and gives it back with the others in
    // RemoveLodgedArrows.
    void LodgeArrow(Arrow& arrow);
    // Gives every lodged arrow back to the pool and forgets them.
    void RemoveLodgedArrows();
    // The arrows lodged in the body, in the order they hit.
    const std::vector<Platform::Handle<Arrow>>& LodgedArrows() const { return _lodgedArrows; }

    // The Character beside this component; null before Initialize.
    Project::Character* Character() const;
    // The counter arrows in flight, in the order shot.
    const std::vector<Platform::Handle<Arrow>>& ShootArrows() const { return _shootArrows; }
    // The plane Initialize made; null before.
    Platform::SceneObject* LineTargetPlane() const { return _lineTargetPlane.Get(); }

private:
    Platform::Handle<Project::Character> _character;
    std::vector<Platform::Handle<Arrow>> _shootArrows;
    std::vector<Platform::Handle<Arrow>> _lodgedArrows;
    Platform::Handle<Platform::SceneObject> _lineTargetPlane;
};

}  // namespace Project
