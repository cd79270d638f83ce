#pragma once
// An enemy archer's component, beside its Character. It carries the enemy's group, shot delay
// and aim; draws and shoots one arrow at the player's plane; and, every frame while its search
// line exists, casts a ray along its line of fire to tell whether the player's body is on it.
//
//   enemy.Initialize();          // layer ENEMY, kinematic, "BowIdle", bow and arrow in hand
//   enemy.PlayArrowMotion();     // waits ShootDelay(), throws; the release shoots the arrow
//   enemy.CountShootArrow();     // 1 while its arrow is out
//   Arrow* caught = enemy.DetachShootArrow();

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameTask.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/RayHit.h"
#include "platform/render/LineRenderer.h"

namespace Platform {
class SceneObject;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class Arrow;
class Character;

class Enemy : public Platform::Component {
public:
    // Length of the search line from the aim point.
    static constexpr float LINE_LENGTH = 20.0f;
    // Declared width of the search line; the template's LineRenderer draws it.
    static constexpr float LINE_WIDTH = 0.006f;
    // Slots of the search ray's hit buffer.
    static constexpr int RAYCAST_HIT_MAX = 8;
    // Height above the enemy's origin of the hit effect, and the knock-back along +z.
    static constexpr float BEAT_EFFECT_HEIGHT = 0.8f;
    static constexpr float BEAT_EFFECT_LIFETIME = 1.0f;
    static constexpr float BEAT_IMPULSE = 10.0f;
    // The highest group id a template may give: stages play a handful of groups in turn, and
    // the scene and the stage checker size per-group records by the highest id, so a damaged
    // id is refused as the file is read. 0 (the default) puts an enemy in no group.
    static constexpr int GROUP_ID_MAX = 99;
    // How far past the face of the player's plane (0.05 in front of the player's centre) an
    // arrow's point stops in a body it hits: inside the chest, whose front lies about 0.1 ahead.
    static constexpr float PIERCE_DEPTH = 0.15f;

    // Registers "groupId" (0..GROUP_ID_MAX), "shootDelay", "aimRotation" and "lineRenderer" for
    // the asset files.
    static void Describe(Platform::ComponentType<Enemy>& type);

    // In this order: the enemy and everything below it go on layer ENEMY; takes the Character
    // beside it and initialises it; kinematic; "BowIdle" at once; bow and arrow in hand; the
    // search ray's buffer; local time scale 1. Called by StageMesh::Initialize.
    void Initialize();
    // Starts the draw: after ShootDelay() seconds of game time (at once within this call for 0
    // or less) the character throws, and its release runs the shot.
    void PlayArrowMotion();
    // 1 while the enemy still has its shot arrow, else 0.
    int CountShootArrow() const;
    // Destroys the search line component (not its object), if there is one.
    void RemoveLine();
    // Destroys the shot arrow, if there is one, then removes the line.
    void RemoveShootArrow();
    // Stops the shot arrow and hands it over (null if there is none), then removes the line.
    // The arrow is not destroyed: the caller owns it now.
    Arrow* DetachShootArrow();
    // On a loss: as DetachShootArrow, with the arrow first placed on its flight where it has
    // pierced the player, its point PIERCE_DEPTH past the spot where it meets the player's plane,
    // so it stops in the body instead of flying through it.
    Arrow* DetachShootArrowInPlayer();
    // True until the first search ray has run; then whether the last one met the player's body.
    bool CheckSearchLineHits() const;
    // Hit by the counter-attack: hit effect (gone after a second), ragdoll, knocked along +z.
    void Beat();
    // Keeps the time scale for the next shot and hands it to the arrow in flight.
    void SetTimeScale(float timeScale);

    // The enemy's group, from the template.
    int GroupId() const { return _groupId; }
    // Seconds between the group's start signal and this enemy's draw, from the template.
    float ShootDelay() const { return _shootDelay; }
    // Degrees about x (pitch) and y (yaw) applied to the enemy's forward direction.
    const Platform::Vec2& AimRotation() const { return _aimRotation; }
    // The Character beside this component; null before Initialize.
    Project::Character* GetCharacter() const;
    // The shot arrow while it is the enemy's; null otherwise.
    Arrow* ShootArrowInFlight() const;
    // The search line; null after RemoveLine or when the template sets none.
    Platform::LineRenderer* GetLineRenderer() const { return _lineRenderer.Get(); }
    // The search line's ends in world space; both the origin until the shot.
    const Platform::Vec3& SearchSrcPosition() const { return _searchSrcPosition; }
    const Platform::Vec3& SearchDstPosition() const { return _searchDstPosition; }
    // Where the last shot's arrow left from: the nocked arrow's place on the drawn bow (the
    // search origin when the enemy held none), and the point of the player's plane (or of the
    // search line's end) that it reaches after the flight time.
    const Platform::Vec3& ShotStartPosition() const { return _shotStartPosition; }
    const Platform::Vec3& ShotEndPosition() const { return _shotEndPosition; }
    // Where the drawn aim line starts: on the search line, where the arrow's flight has settled
    // onto it (Arrow::LAUNCH_BLEND_TIME after the release).
    const Platform::Vec3& LineStartPosition() const { return _lineStartPosition; }
    // The time scale last given (1 after Initialize).
    float LocalTimeScale() const { return _localTimeScale; }

    // The aim direction for an enemy standing at rotation `enemyRotation` with this aim: the
    // rotation Euler(aim.x, aim.y, 0) applied to the enemy's forward axis. Shared with the stage
    // checker so both compute the same line.
    static Platform::Vec3 AimDirection(const Platform::Quat& enemyRotation, const Platform::Vec2& aimRotation);

    // The search ray, every frame while the line exists.
    void OnFrame() override;

private:
    // Tests set the template fields the way a stage file's override does.
    friend struct EnemyTemplateAccess;

    Platform::FrameTask CoPlayArrowMotion();
    // The release: runs as the throw's callback.
    void ShootArrow();

    // Fields set from the template.
    int _groupId = 0;
    float _shootDelay = 0;
    Platform::Vec2 _aimRotation{0, 0};
    Platform::Handle<Platform::LineRenderer> _lineRenderer;

    Platform::Handle<Project::Character> _character;
    Platform::Vec3 _searchSrcPosition{0, 0, 0};
    Platform::Vec3 _searchDstPosition{0, 0, 0};
    Platform::Vec3 _shotStartPosition{0, 0, 0};
    Platform::Vec3 _shotEndPosition{0, 0, 0};
    Platform::Vec3 _lineStartPosition{0, 0, 0};
    std::vector<Platform::RayHit> _raycastHits;
    bool _searchLineHits = false;
    bool _firstSearchCompleted = false;
    Platform::Handle<Arrow> _shootArrow;
    float _localTimeScale = 1;
};

}  // namespace Project
