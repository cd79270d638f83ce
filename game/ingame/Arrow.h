#pragma once
// The component on every arrow: nocked on a bow, shot by an enemy, caught by the player or sent
// back at an enemy. A shot arrow flies straight at constant velocity, scaled by its own local
// time scale (the game's slow motion), with a trail. Arrows decide no hits themselves: the
// in-game scene times and ray-casts hits and removes arrows explicitly.
//
//   Arrow* arrow = character.CreateArrow(parent);   // Initialize(character) has run
//   arrow->Shoot(velocity);                         // world units per second
//   arrow->SetTimeScale(0.3f);                      // slow motion: flight and trail
//   arrow->CancelShoot();                           // stops where it is (caught)
//   arrow->StickTo(chest);                          // rides along with a body it pierced

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RendererGroup.h"

namespace Platform {
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class Character;

class Arrow : public Platform::Component {
public:
    // Registers "renderer" and "particle" for the asset files.
    static void Describe(Platform::ComponentType<Arrow>& type);

    // In this order: remembers the character that made the arrow, switches the trail's object
    // off, sets the local time scale to 1 and collects every particle system on the arrow and
    // below it, inactive ones included. Called once, by Character::CreateArrow.
    void Initialize(Project::Character* character);

    // Back to the state a fresh copy of the template has before Initialize, for ArrowPool: not
    // shot, no velocity, local time scale 1, no character, every particle system stopped and
    // cleared at the simulation speed it had when this arrow was first initialised.
    void ResetForReuse();

    // Makes room for the lists Initialize and ResetForReuse fill (the particle systems and their
    // speeds) and has the mesh group take its members now, so that the first Take of a copy made
    // ahead by ArrowPool::Fill allocates nothing there. Changes nothing Initialize relies on.
    void PrepareForPool();

    // Shows the arrow's meshes.
    void ShowMesh();
    // Hides the arrow's meshes.
    void HideMesh();

    // Starts (or restarts) the flight at velocity, in units per second in the parent's frame
    // (the world frame in the game): switches the trail's object on and starts the trail.
    void Shoot(const Platform::Vec3& velocity);
    // As Shoot, for an arrow placed `launchOffset` away from its line of flight (the line runs
    // through the arrow's place minus the offset): the offset shrinks to nothing over the first
    // LAUNCH_BLEND_TIME local seconds, smoothly at both ends, so the arrow leaves from where it is
    // and is on its line from then on.
    void Shoot(const Platform::Vec3& velocity, const Platform::Vec3& launchOffset);
    // How long a launch offset takes to die away, in local seconds.
    static constexpr float LAUNCH_BLEND_TIME = 0.25f;
    // How far the head's point lies in front of the arrow's origin (its nock end), along +z: the
    // template's shaft and head.
    static constexpr float TIP_LENGTH = 1.07f;
    // Stops the flight where the arrow is and switches the trail's object off; the velocity is
    // kept but no longer applied.
    void CancelShoot();
    // Multiplies the flight speed and every particle system's simulation speed by timeScale
    // (0 freezes both; 1 resumes them where they were). Needs Initialize.
    void SetTimeScale(float timeScale);

    // From now on the arrow keeps its place and turn relative to `body`, as if fixed in it, while
    // `body` moves (a ragdoll falling); it stays where it last was once `body` is gone. Stops a
    // flight first. The arrow's parent is unchanged, so no physics body takes up its collider.
    void StickTo(Platform::Transform& body);
    // The body given to StickTo; null before, after ResetForReuse, or once it is gone.
    Platform::Transform* StuckTo() const;

    // True while the arrow flies.
    bool IsShooted() const { return _isShooted; }
    // The character that made the arrow; null once the arrow is being removed.
    Project::Character* Character() const;
    // The flight velocity last given to Shoot.
    const Platform::Vec3& Velocity() const { return _velocity; }
    // The multiplier last given to SetTimeScale (1 after Initialize).
    float LocalTimeScale() const { return _localTimeScale; }
    // The arrow's meshes as one switch, from the template; null when it sets none.
    Platform::RendererGroup* Renderer() const { return _renderer.Get(); }
    // The trail, from the template; null when it sets none.
    Platform::ParticleSystem* Particle() const { return _particle.Get(); }

    // Flight: moves by velocity x frame time x local time scale while shot; follows the body it
    // sticks in.
    void OnFrame() override;
    // Forgets the character.
    void OnRemoved() override;

private:
    // Every particle system on the arrow and below it, inactive ones included, in place of out's
    // contents.
    void CollectParticles(std::vector<Platform::ParticleSystem*>& out) const;

    // Fields set from the template.
    Platform::Handle<Platform::RendererGroup> _renderer;
    Platform::Handle<Platform::ParticleSystem> _particle;

    bool _isShooted = false;
    Platform::Vec3 _velocity{0, 0, 0};
    Platform::Vec3 _launchOffset{0, 0, 0};
    float _flightTime = 0;
    float _localTimeScale = 1;
    std::vector<Platform::Handle<Platform::ParticleSystem>> _allParticles;
    // The particle systems' speeds at the first Initialize (the template's), in _allParticles' order.
    std::vector<float> _templateSpeeds;
    // What CollectParticles found last, kept (grown once, in PrepareForPool) so that an arrow
    // taken from the pool allocates nothing to find its particle systems again.
    std::vector<Platform::ParticleSystem*> _foundParticles;
    Platform::Handle<Project::Character> _character;
    // The body the arrow sticks in and the arrow's pose in that body's frame.
    Platform::Handle<Platform::SceneObject> _stuckBody;
    Platform::Vec3 _stuckPosition{0, 0, 0};
    Platform::Quat _stuckRotation = Platform::IdentityQuat();
};

}  // namespace Project
