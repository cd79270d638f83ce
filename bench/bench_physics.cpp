// Physics costs the game pays every frame: ray casts into a buffer (the enemies' search rays and
// the catch ray) against scenes of 100 to 5,000 colliders beside the same rays in bare Bullet,
// and a fixed step with beaten enemies falling as
// ragdolls, both small hand-built ones and the characters' own mannequin template. All report
// heap allocations, which should be none once warmed up.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/EngineComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/resources/Resources.h"

using namespace Platform;

namespace {

// Colliders of every kind on a square grid 2 m apart, a fifth of them triggers, on several
// layers: 100 is a stage's worth, 1,000 and 5,000 show whether a ray's cost grows with the scene.
struct FieldSpot {
    Vec3 position;
    int kind;  // 0 box, 1 sphere, 2 capsule
};
std::vector<FieldSpot> FieldSpots(int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(float(count))));
    std::vector<FieldSpot> spots;
    for (int i = 0; i < count; ++i)
        spots.push_back({{float(i % side) * 2.0f, float(i % 3), float(i / side) * 2.0f}, i % 3});
    return spots;
}

void BuildColliderField(int count) {
    const std::vector<FieldSpot> spots = FieldSpots(count);
    for (int i = 0; i < count; ++i) {
        SceneObject* object = SceneObject::Create("Collider" + std::to_string(i));
        object->GetTransform().SetPosition(spots[i].position);
        object->SetLayer((i % 4 == 0) ? 8 : (i % 4 == 1) ? 11 : (i % 4 == 2) ? 13 : 0);
        Collider* collider = nullptr;
        switch (spots[i].kind) {
            case 0:
                collider = object->AddComponent<BoxCollider>();
                break;
            case 1:
                collider = object->AddComponent<SphereCollider>();
                break;
            default:
                collider = object->AddComponent<CapsuleCollider>();
                break;
        }
        collider->SetIsTrigger(i % 5 == 0);
    }
}

// 256 rays of 20 m (an enemy's search ray) from random points of the field, level, along z; each
// iteration of a ray benchmark casts all of them, so every variant casts the same rays.
constexpr float RayLength = 20.0f;
std::vector<std::pair<Vec3, Vec3>> FieldRays(int count) {
    const float side = std::ceil(std::sqrt(float(count))) * 2.0f;
    std::mt19937 random(1);
    std::uniform_real_distribution<float> across(0.0f, side);
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 256; ++i) rays.push_back({{across(random), 1, across(random) - 10.0f}, {0.05f, 0, 1}});
    return rays;
}

// The engine's ray cast into a buffer, as the enemies and the catch call it every frame.
void BM_RaycastNonAlloc(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    World world;
    world.CreateScene("Bench");
    BuildColliderField(colliders);
    const auto rays = FieldRays(colliders);
    std::array<RayHit, 16> hits;
    for (const auto& ray : rays) Physics::RaycastNonAlloc(ray.first, ray.second, hits, RayLength);  // warm up

    const std::size_t allocationsBefore = QuiverBench::AllocationCount();
    std::size_t casts = 0, found = 0;
    for (auto _ : state)
        for (const auto& ray : rays) {
            found += static_cast<std::size_t>(Physics::RaycastNonAlloc(ray.first, ray.second, hits, RayLength));
            benchmark::DoNotOptimize(hits.data());
            ++casts;
        }
    const std::size_t allocations = QuiverBench::AllocationCount() - allocationsBefore;
    state.counters["rays_per_s"] = benchmark::Counter(static_cast<double>(casts), benchmark::Counter::kIsRate);
    state.counters["hits_per_ray"] = benchmark::Counter(casts ? double(found) / double(casts) : 0.0);
    state.counters["allocs_per_ray"] = benchmark::Counter(casts ? double(allocations) / double(casts) : 0.0);
}
BENCHMARK(BM_RaycastNonAlloc)->Arg(100)->Arg(1000)->Arg(5000);

// The reference: the same shapes, places and rays in a bare Bullet collision world, every hit
// collected, as a hand-written program would cast them. The engine's ray should cost at most
// 1.3 times this at every size.
void BM_RaycastRawBullet(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld bulletWorld(&dispatcher, &broadphase, &configuration);
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    btSphereShape sphere(0.5f);
    btCapsuleShape capsule(0.5f, 1.0f);
    btCollisionShape* shapes[] = {&box, &sphere, &capsule};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const FieldSpot& spot : FieldSpots(colliders)) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes[spot.kind]);
        object->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(spot.position.x, spot.position.y, spot.position.z)));
        bulletWorld.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }
    bulletWorld.updateAabbs();
    const auto rays = FieldRays(colliders);

    std::size_t casts = 0, found = 0;
    for (auto _ : state)
        for (const auto& ray : rays) {
            const Vec3 end = ray.first + glm::normalize(ray.second) * RayLength;
            btCollisionWorld::AllHitsRayResultCallback all(btVector3(ray.first.x, ray.first.y, ray.first.z),
                                                           btVector3(end.x, end.y, end.z));
            bulletWorld.rayTest(all.m_rayFromWorld, all.m_rayToWorld, all);
            found += static_cast<std::size_t>(all.m_collisionObjects.size());
            benchmark::DoNotOptimize(all.m_hitFractions.size());
            ++casts;
        }
    state.counters["rays_per_s"] = benchmark::Counter(static_cast<double>(casts), benchmark::Counter::kIsRate);
    state.counters["hits_per_ray"] = benchmark::Counter(casts ? double(found) / double(casts) : 0.0);
}
BENCHMARK(BM_RaycastRawBullet)->Arg(100)->Arg(1000)->Arg(5000);

// Rays between moves, as in a frame where each enemy walks and then looks: one collider moved by
// code before every ray, so each ray first brings that move into the simulation.
void BM_RaycastAfterAMove(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    World world;
    world.CreateScene("Bench");
    BuildColliderField(colliders);
    SceneObject* walker = SceneObject::Create("Walker");
    walker->AddComponent<CapsuleCollider>();
    const auto rays = FieldRays(colliders);
    std::array<RayHit, 16> hits;
    std::size_t casts = 0;
    for (auto _ : state)
        for (const auto& ray : rays) {
            walker->GetTransform().SetPosition({float(casts & 15), 0, -5});
            Physics::RaycastNonAlloc(ray.first, ray.second, hits, RayLength);
            benchmark::DoNotOptimize(hits.data());
            ++casts;
        }
    state.counters["rays_per_s"] = benchmark::Counter(static_cast<double>(casts), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaycastAfterAMove)->Arg(100)->Arg(1000)->Arg(5000);

// A small ragdoll: pelvis with two legs of thigh (cone twist) and shin (hinge), nested like bones.
std::vector<RigidBody*> BuildRagdoll(const Vec3& position) {
    std::vector<RigidBody*> bodies;
    auto limb = [&](SceneObject* parent, const std::string& name, const Vec3& local, float mass) {
        SceneObject* object = SceneObject::Create(name, parent);
        if (parent)
            object->GetTransform().SetLocalPosition(local);
        else
            object->GetTransform().SetPosition(local);
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.08f);
        capsule->SetHeight(0.4f);
        capsule->SetCenter({0, -0.2f, 0});
        auto* body = object->AddComponent<RigidBody>();
        body->SetMass(mass);
        body->SetLinearDamping(0.05f);
        body->SetAngularDamping(0.85f);
        bodies.push_back(body);
        return body;
    };
    RigidBody* pelvis = limb(nullptr, "Pelvis", position, 3.0f);
    for (float side : {-0.12f, 0.12f}) {
        RigidBody* thigh = limb(&pelvis->GetSceneObject(), "Thigh", {side, -0.3f, 0}, 1.5f);
        auto* hip = thigh->GetSceneObject().AddComponent<ConeTwistJoint>();
        hip->SetAxis({0, -1, 0});
        hip->SetConnectedBody(pelvis);
        RigidBody* shin = limb(&thigh->GetSceneObject(), "Shin", {0, -0.4f, 0}, 1.0f);
        auto* knee = shin->GetSceneObject().AddComponent<HingeJoint>();
        knee->SetAxis({1, 0, 0});
        knee->SetLowerLimit(-120);
        knee->SetConnectedBody(thigh);
    }
    return bodies;
}

// A wide static floor just below y = 0.
void AddGround() {
    SceneObject* ground = SceneObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
}

// Times one fixed step per iteration with every body kept awake, and reports the allocations.
void MeasureAwakeSteps(benchmark::State& state, World& world, const std::vector<RigidBody*>& bodies) {
    const std::size_t allocationsBefore = QuiverBench::AllocationCount();
    std::size_t steps = 0;
    for (auto _ : state) {
        for (RigidBody* body : bodies) body->WakeUp();
        world.Frame(Clock::FixedDeltaTime);  // one fixed step
        ++steps;
    }
    const std::size_t allocations = QuiverBench::AllocationCount() - allocationsBefore;
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["allocs_per_step"] = benchmark::Counter(steps ? double(allocations) / double(steps) : 0.0);
    state.counters["bodies"] = benchmark::Counter(static_cast<double>(bodies.size()));
}

void BM_PhysicsStepWith10RagdollsAwake(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    AddGround();
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 10; ++i) {
        const auto ragdoll = BuildRagdoll({float(i % 5) * 1.5f - 3.0f, 1.2f + 0.1f * float(i), float(i / 5) * 1.5f});
        bodies.insert(bodies.end(), ragdoll.begin(), ragdoll.end());
    }
    // Knocked over and kept awake, as beaten enemies are while they fall.
    for (RigidBody* body : bodies) body->AddForce({0, 0, 3}, ForceMode::Impulse);
    for (int i = 0; i < 50; ++i) world.Frame(Clock::FixedDeltaTime);

    MeasureAwakeSteps(state, world, bodies);
}
BENCHMARK(BM_PhysicsStepWith10RagdollsAwake);

// Ten characters' mannequins (15 bodies, 14 joints each) knocked over as the game knocks a beaten
// group: every body pushed along z, kept awake so each step pays for the whole fall.
void BM_PhysicsStepWith10MannequinsAwake(benchmark::State& state) {
    RegisterEngineComponents();
    Resources::SetAssetRoot(QUIVER_BENCH_ASSET_DIR);
    World world;
    world.CreateScene("Bench");
    AddGround();
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 10; ++i) {
        SceneObject* mannequin = Resources::Instantiate("Common/Character/Mannequin");
        if (!mannequin) {
            state.SkipWithError("no mannequin template");
            return;
        }
        mannequin->GetTransform().SetPosition({float(i % 5) * 1.5f - 3.0f, 0, float(i / 5) * 2.0f});
        mannequin->GetComponentsInChildren(bodies);
    }
    for (RigidBody* body : bodies) body->AddForce({0, 0, 10}, ForceMode::Impulse);
    for (int i = 0; i < 25; ++i) world.Frame(Clock::FixedDeltaTime);

    MeasureAwakeSteps(state, world, bodies);
    Resources::SetAssetRoot("");
}
BENCHMARK(BM_PhysicsStepWith10MannequinsAwake);

// A beaten group of mannequins knocked over together, timed over the first second of their
// fall (50 fixed steps, the dearest part: every body in flight, landings, limbs hitting limbs).
// Stage 8 drops three while the next group shoots; twelve is the most a stage has down at once.
// Goals: under 0.4 ms a step for three, under 1.2 ms for twelve (reported as time_per_step).
void BM_PhysicsStepWhileAGroupFalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr int StepsTimed = 50;
    RegisterEngineComponents();
    Resources::SetAssetRoot(QUIVER_BENCH_ASSET_DIR);
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            World world;
            world.CreateScene("Bench");
            AddGround();
            std::vector<RigidBody*> bodies;
            for (int i = 0; i < count; ++i) {
                SceneObject* mannequin = Resources::Instantiate("Common/Character/Mannequin");
                if (!mannequin) {
                    state.SkipWithError("no mannequin template");
                    break;
                }
                // Side by side in rows of four, 1.2 m apart, as a group stands.
                mannequin->GetTransform().SetPosition({float(i % 4) * 1.2f - 1.8f, 0, float(i / 4) * 1.5f});
                mannequin->GetComponentsInChildren(bodies);
            }
            // As the game turns a beaten character into a ragdoll: held by animation, then let go.
            for (RigidBody* body : bodies) body->SetIsKinematic(true);
            world.Frame(Clock::FixedDeltaTime);
            for (RigidBody* body : bodies) body->SetIsKinematic(false);
            for (RigidBody* body : bodies) body->AddForce({0, 0, 10}, ForceMode::Impulse);
            const std::size_t allocationsBefore = QuiverBench::AllocationCount();
            state.ResumeTiming();
            for (int step = 0; step < StepsTimed; ++step) world.Frame(Clock::FixedDeltaTime);
            state.PauseTiming();
            allocations += QuiverBench::AllocationCount() - allocationsBefore;
        }
        state.ResumeTiming();
    }
    const double steps = double(state.iterations()) * StepsTimed;
    state.counters["time_per_step"] =
        benchmark::Counter(StepsTimed, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_step"] = benchmark::Counter(steps > 0 ? double(allocations) / steps : 0.0);
    Resources::SetAssetRoot("");
}
BENCHMARK(BM_PhysicsStepWhileAGroupFalls)->Arg(3)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
