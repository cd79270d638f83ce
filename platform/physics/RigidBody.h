#pragma once
// A rigid body: gives the colliders on its object mass, so physics moves the object.
//
// A dynamic body's pose is written back to its transform after every physics step; a transform
// moved by code or animation teleports the body before the next step. A kinematic body does not
// react to forces or contacts: it follows its transform and pushes dynamic bodies out of its way.
// Settings and velocities may be set before the body joins the physics world; they apply when it
// does. Deactivating the object takes the body out of the world and clears its velocities.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"

namespace Platform {

template <class T>
class ComponentType;
class PhysicsWorld;
namespace PhysicsDetail {
class BulletScene;
struct Actor;
}  // namespace PhysicsDetail

class RigidBody : public Component {
public:
    // Registers the fields asset files may set.
    static void Describe(ComponentType<RigidBody>& type);

    RigidBody() = default;
    ~RigidBody() override;

    // Mass in kilograms, spread over the solid colliders by volume; must be positive.
    float Mass() const { return _mass; }
    void SetMass(float mass);

    // Whether the world's gravity pulls this body.
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);

    // Whether the body follows its transform instead of being moved by physics.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);

    // Velocity of the centre of mass in world units per second.
    Vec3 LinearVelocity() const;
    void SetLinearVelocity(const Vec3& velocity);
    // Angular velocity in world space, radians per second.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    // Fraction of the linear velocity lost per second, 0 to 1.
    float LinearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    // Fraction of the angular velocity lost per second, 0 to 1.
    float AngularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);

    // Below this speed (world units per second) the body counts as still; 0.8 to start with.
    float SleepLinearThreshold() const { return _sleepLinearThreshold; }
    void SetSleepLinearThreshold(float speed);
    // Below this spin (radians per second) the body counts as still; 1 to start with.
    float SleepAngularThreshold() const { return _sleepAngularThreshold; }
    void SetSleepAngularThreshold(float spin);
    // Seconds the body has to stay still before physics may put it to rest, together with every
    // body it touches or is jointed to; 0 to MaxSleepDelay, which it starts with.
    float SleepDelay() const { return _sleepDelay; }
    void SetSleepDelay(float seconds);
    // The longest sleep delay the simulation keeps track of.
    static constexpr float MaxSleepDelay = 2.0f;

    // Pushes the body at its centre of mass and wakes it; does nothing on a kinematic body. A
    // force acts over the next physics step; an impulse changes the velocity at once. Outside the
    // physics world an impulse still changes the stored velocity and a force is dropped.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    // True while physics has put the body to rest (it is not simulated until woken).
    bool IsSleeping() const;
    // Puts a dynamic body to rest at once.
    void Sleep();
    // Wakes the body.
    void WakeUp();

    // Joins the physics world of the running World together with the object's colliders.
    void OnCreate() override;
    // Leaves the physics world; the object's colliders become static.
    void OnRemoved() override;

private:
    friend class PhysicsDetail::BulletScene;

    void StructureChanged();

    float _mass = 1.0f;
    bool _useGravity = true;
    bool _isKinematic = false;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.05f;
    float _sleepLinearThreshold = 0.8f;
    float _sleepAngularThreshold = 1.0f;
    float _sleepDelay = MaxSleepDelay;
    // The velocities while the body is outside the physics world.
    Vec3 _linearVelocity{0, 0, 0};
    Vec3 _angularVelocity{0, 0, 0};
    PhysicsWorld* _physics = nullptr;
    PhysicsDetail::Actor* _actor = nullptr;
};

}  // namespace Platform
