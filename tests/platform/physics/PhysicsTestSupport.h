/*
 * Builds small physics scenes for tests and records what the simulation reports back. The fixture
 * owns a World; its placing helpers create objects in that world's scene and return the component
 * a test will adjust, and Step then drives the World frame by frame so that physics runs.
 * ContactLog is a component that turns contact callbacks into strings, which a test counts after
 * stepping. ExpectNear compares the resulting vectors axis by axis.
 */
#pragma once
// A World with one scene and helpers to place colliders and bodies and run physics steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestSupport.h"

namespace PhysicsTest {

using namespace Platform;

// GoogleTest builds a new fixture for each TEST_F, so bodies and colliders do not carry over from
// one test to the next.
class PhysicsFixture : public ::testing::Test {
protected:
    // Must stay declared before scene, whose initialiser calls into it.
    World world;
    Scene& scene = world.CreateScene("Physics");

    // One frame of exactly one fixed step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Frame(Clock::FixedDeltaTime);
    }
    PhysicsWorld& Simulation() { return PhysicsWorld::Of(world); }

    // The parent is attached before the position is set, and SetPosition takes world coordinates,
    // so the object ends up at the given point wherever its parent is.
    SceneObject* Place(const std::string& name, const Vec3& position, SceneObject* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name, parent);
        object->GetTransform().SetPosition(position);
        return object;
    }
    // No body is added, so the collider is static unless the test adds a RigidBody to its object.
    BoxCollider* Box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
        SceneObject* object = Place(name, position);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    // A static ground slab whose top face is at y = 0.
    BoxCollider* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
    // A dynamic (or kinematic) sphere with a body.
    RigidBody* Ball(const std::string& name, const Vec3& position, float radius = 0.25f, float mass = 1.0f) {
        SceneObject* object = Place(name, position);
        object->AddComponent<SphereCollider>()->SetRadius(radius);
        auto* body = object->AddComponent<RigidBody>();
        // Radius and mass are passed on unchecked, which lets a test hand in bad values such as -1
        // and 0. The body starts out dynamic; tests call SetIsKinematic for the other kind.
        body->SetMass(mass);
        return body;
    }
};

// Records every contact notification its object receives, as "<kind> <other object>".
class ContactLog : public Component {
public:
    std::vector<std::string> events;
    // Filled by collision callbacks but not by trigger ones, so its indices match those of events
    // only while no trigger has been logged.
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { AddCollision("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { AddCollision("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { AddCollision("CollisionExit", c); }

    int Count(const std::string& event) const {
        int n = 0;
        // The whole string has to match, kind and object name together, as in "TriggerEnter Ball".
        for (const auto& e : events) n += e == event ? 1 : 0;
        return n;
    }
    void Clear() {
        events.clear();
        collisions.clear();
    }

private:
    void Add(const std::string& kind, Collider& other) { events.push_back(kind + " " + other.GetSceneObject().Name()); }
    void AddCollision(const std::string& kind, const Collision& c) {
        // A collision without a collider is logged as "?" instead of being dereferenced.
        events.push_back(kind + " " + (c.collider ? c.collider->GetSceneObject().Name() : std::string("?")));
        collisions.push_back(c);
    }
};

// The tolerance applies to each axis separately, not to the distance between the points. The
// checks are non-fatal, so one call can report several wrong axes.
inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

}  // namespace PhysicsTest
