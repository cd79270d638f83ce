// Physics costs the game pays every frame: ray casts into a buffer (the enemies' search rays and
// the catch ray) against a stage-sized scene, and a fixed step with beaten enemies falling as
// ragdolls, both small hand-built ones and the characters' own mannequin template. All report
// heap allocations, which should be none once warmed up.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/resources/EngineComponents.h"
#include "platform/resources/Resources.h"

using namespace Platform;

namespace {

// 100 colliders of every kind on a 10 x 10 grid, a fifth of them triggers, on several layers.
void BuildColliderField() {
    for (int i = 0; i < 100; ++i) {
        SceneObject* object = SceneObject::Create("Collider" + std::to_string(i));
        object->GetTransform().SetPosition({float(i % 10) * 2.0f - 9.0f, float(i % 3), float(i / 10) * 2.0f});
        object->SetLayer((i % 4 == 0) ? 8 : (i % 4 == 1) ? 11 : (i % 4 == 2) ? 13 : 0);
        Collider* collider = nullptr;
        switch (i % 3) {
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

void BM_RaycastNonAllocAgainst100Colliders(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    BuildColliderField();
    std::mt19937 random(1);
    std::uniform_real_distribution<float> spread(-10.0f, 10.0f);
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 256; ++i) rays.push_back({{spread(random), 1, -5}, {spread(random) * 0.05f, 0, 1}});
    std::array<RayHit, 16> hits;
    for (const auto& ray : rays) Physics::RaycastNonAlloc(ray.first, ray.second, hits);  // warm up

    const std::size_t allocationsBefore = QuiverBench::AllocationCount();
    std::size_t casts = 0, found = 0;
    for (auto _ : state) {
        const auto& ray = rays[casts++ & 255];
        found += static_cast<std::size_t>(Physics::RaycastNonAlloc(ray.first, ray.second, hits));
        benchmark::DoNotOptimize(hits.data());
    }
    const std::size_t allocations = QuiverBench::AllocationCount() - allocationsBefore;
    state.counters["rays_per_s"] = benchmark::Counter(static_cast<double>(casts), benchmark::Counter::kIsRate);
    state.counters["hits_per_ray"] = benchmark::Counter(casts ? double(found) / double(casts) : 0.0);
    state.counters["allocs_per_ray"] = benchmark::Counter(casts ? double(allocations) / double(casts) : 0.0);
}
BENCHMARK(BM_RaycastNonAllocAgainst100Colliders);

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

}  // namespace

BENCHMARK_MAIN();
